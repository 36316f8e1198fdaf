// The run's interface for a phone held upright: coins, distance, potatoes and the pause button
// on top, the power-up list on the left, and the pause, save-me, game-over and info panels.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"
#include "scenes/world/ghost_rig.h"
#include "scenes/world/kit.h"

namespace flow {
class GameControll;
}

namespace scenes {

// What the runner's item pickup needs from the interface.
struct HudRefs {
  platform::Handle<platform::GameObject> pwList;
  platform::Handle<platform::GameObject> infoWindow;
  platform::Handle<platform::Image> infoImage;
  platform::Handle<platform::Text> infoText;
  platform::Prefab pwEntry;
  // What a race's ghost shows on the interface, and the run's game over it reads.
  RaceHud race;
  platform::Handle<flow::GameControll> gc;
};

// Builds the canvas and a GameControll wired to it; returns the refs for the runner.
HudRefs buildHud(platform::Engine& e, const WorldKitPtr& kit);

}  // namespace scenes
