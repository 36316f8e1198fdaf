// The logo scene "Logo", which the game opens with: the game's name on a plain background for
// 1.2 seconds, then the menu. The scene loader starts its life here.
#pragma once

namespace platform {
class Engine;
}

namespace scenes {

void registerLogo(platform::Engine& engine);

}  // namespace scenes
