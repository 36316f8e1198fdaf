// The run interface's panels, each built by a function of its own over the same canvas and kit,
// in the order they draw: the top bar, the power-up list and the info window while running, then
// the pause, save-me and game-over panels over them.
#pragma once

#include <string>

#include "assets/pictures.h"
#include "platform/core/engine.h"
#include "platform/systems/ui.h"
#include "scenes/ui/kit.h"

namespace flow {
class GameControll;
}

namespace scenes {

class FocusNavigator;
struct RaceHud;

struct HudParts {
  const UiKit& ui;
  flow::GameControll& gc;
  platform::GameObject& canvas;
  const assets::IconSheet& icons;
  RaceHud& race;  // what a race shows, filled as the panels are built
};

// A row of a run's window: an icon, a caption on the left and a value on the right, each named
// as the system names it; returns the value's label.
struct StatRow {
  std::string name;
  platform::Picture icon;
  std::string iconName;
  std::string captionName;
  std::string caption;
  std::string valueName;
  platform::Color valueColour = colour::Gold;
};
platform::Text& statRow(const UiKit& ui, platform::GameObject& parent, const Place& place,
                        const StatRow& row);

// The coins, potatoes, distance and the pause button on top, and a race's gap (hidden unless
// racing); returns the pause button, whose click the pause panel sets.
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
// The pause panel with its three buttons, opened by `pauseButton`, and the keys' focus over it
// and the game over, which it returns.
FocusNavigator& buildPausePanel(const HudParts& p, platform::GameObject& pauseButton);
// A potato for another go, while the ring drains.
void buildSaveMePanel(const HudParts& p);
// The stars, the score, the best and the coins, the buttons and the score's share; a race's
// verdict, and "RACE YOUR BEST" while a best run exists.
void buildGameOverPanel(const HudParts& p, FocusNavigator& focus);

}  // namespace scenes
