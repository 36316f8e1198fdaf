// The scene loader's object: the loader and its full-screen loading screen (a title and a bar),
// drawn over every other panel. Each scene of the menus brings one; the first one lives on and
// the later ones remove themselves.
#pragma once

#include "scenes/ui/kit.h"

namespace flow {
class SceneLoader;
}

namespace scenes {

flow::SceneLoader& buildSceneLoader(const UiKit& ui);

}  // namespace scenes
