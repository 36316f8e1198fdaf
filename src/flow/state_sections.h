// The run HUD's section of --dump-state.
#pragma once

namespace platform {
class Engine;
}

namespace flow {

// Adds the "hud" section: the labels' texts, which panels show, the stars and the info window.
void registerStateSections(platform::Engine& engine);

}  // namespace flow
