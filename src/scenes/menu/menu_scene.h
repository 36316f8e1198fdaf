// The menu scene "menu": the runner idling in 3D behind the main panel and its windows.
#pragma once

namespace platform {
class Engine;
}

namespace scenes {

void registerMenu(platform::Engine& engine);

}  // namespace scenes
