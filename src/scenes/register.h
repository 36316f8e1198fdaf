// Every scene of the game, registered with an engine under its load name.
#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace scenes {

void registerAll(platform::Engine& engine);
// The scene the game opens first.
std::string firstScene();

}  // namespace scenes
