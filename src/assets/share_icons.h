// The icon sheet's cells for the share sheet and the leaderboard: white symbols on clear, tinted by
// the buttons they sit on.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/ui_icons.h"

namespace assets {

// "Podium", "Copy" (two sheets), "Photo", "Folder".
std::vector<std::pair<std::string_view, IconDraw>> shareIcons();

}  // namespace assets
