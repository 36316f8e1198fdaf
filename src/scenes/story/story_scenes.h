// The small scenes of the scene table besides the menu and the worlds: "Intro1" (the story),
// "PlayerSelection1" (the runner) and "TitleScene" (the title). Each has a title and buttons that
// go on through the scene loader; every one can go straight on to the menu.
#pragma once

namespace platform {
class Engine;
}

namespace scenes {

void registerStoryScenes(platform::Engine& engine);

}  // namespace scenes
