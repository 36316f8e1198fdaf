// The icon sheet's cells for the character shop, the missions list and the daily gift: browse
// arrows, a tick for paid missions, the advert's film, the gift box and the shop's stand.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/ui_icons.h"

namespace assets {

std::vector<std::pair<std::string_view, IconDraw>> shopIcons();

}  // namespace assets
