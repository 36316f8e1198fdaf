// The run interface's panels, each built by a function of its own over the same canvas and kit,
// in the order they draw: the top bar, the power-up list and the info window while running, then
// the pause, save-me and game-over panels over them.
#pragma once

#include "assets/pictures.h"
#include "platform/core/engine.h"
#include "platform/systems/ui.h"
#include "scenes/ui/kit.h"

namespace flow {
class GameControll;
}

namespace scenes {

struct HudParts {
  const UiKit& ui;
  flow::GameControll& gc;
  platform::GameObject& canvas;
  const assets::IconSheet& icons;
};

// The coins, potatoes, distance and the pause button on top; returns the pause button, whose
// click the pause panel sets.
platform::GameObject& buildTopBar(const HudParts& p);
// The column of running power-ups on the left; returns the list the entries go in.
platform::GameObject& buildPowerPanel(const HudParts& p);
// The window that tells of a completed mission or the gold bag, hidden until then.
struct InfoWindow {
  platform::GameObject* root = nullptr;
  platform::Image* image = nullptr;
  platform::Text* text = nullptr;
};
InfoWindow buildInfoWindow(const HudParts& p);
// The pause panel with its three buttons, opened by `pauseButton`, and the keys' focus over it.
void buildPausePanel(const HudParts& p, platform::GameObject& pauseButton);
// A potato for another go, while the ring drains.
void buildSaveMePanel(const HudParts& p);
// The stars, the score, the best and the coins, the buttons and the score's share.
void buildGameOverPanel(const HudParts& p);

}  // namespace scenes
