// The interface's own cells of the icon sheet: the disc that rounded panels and buttons are cut
// from, and the symbols of the menus' buttons.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/raster.h"

namespace assets {

// Draws one 64-pixel cell whose top-left corner is at (x, y).
using IconDraw = std::function<void(Raster&, float x, float y)>;

// The white disc of "Disc" leaves this many pixels clear around it, so a cut-out corner never
// samples a neighbouring cell.
inline constexpr float kDiscMargin = 2;

std::vector<std::pair<std::string_view, IconDraw>> uiIcons();

}  // namespace assets
