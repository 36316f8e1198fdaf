// A message the player must see before the game stops: the system's own error box, shown without
// a game window. Returns at once when there is no display to show it on.
#pragma once

#include <string>

namespace platform::sdl {

void showErrorBox(const std::string& title, const std::string& message);

}  // namespace platform::sdl
