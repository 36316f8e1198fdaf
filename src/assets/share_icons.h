// The icon sheet's cells for sharing and the leaderboard: white symbols on clear, tinted by the
// buttons they sit on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "assets/ui_icons.h"

namespace assets {

// "Send" (three linked dots), "Podium", "Copy" (two sheets), "Photo", "Folder".
std::vector<std::pair<std::string, IconDraw>> shareIcons();

}  // namespace assets
