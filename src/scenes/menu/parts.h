// The menu scene's panels, each built by a function of its own over the same canvas and kit:
// the main panel, the store window, the settings page, and the smaller windows (character shop,
// achievements, quit, loading bar). The character shop and the achievements windows take their
// with a body for their content.
#pragma once

#include "platform/core/engine.h"
#include "scenes/ui/kit.h"
#include "scenes/world/kit.h"

namespace flow {
class Menu;
}

namespace scenes {

class FocusNavigator;

struct MenuParts {
  const UiKit& ui;
  flow::Menu& menu;
  platform::GameObject& canvas;
  WorldKitPtr kit;
  platform::GameObject* runner = nullptr;  // the backdrop's
  FocusNavigator* focus = nullptr;         // the keys' focus over every panel
};

// The title, PLAY, and the buttons that open every other panel.
void buildMainPanel(const MenuParts& p, FocusNavigator& focus);
// The coin total and the best score, drawn over the windows so they stay in sight.
void buildTopBar(const MenuParts& p);
// The four upgrade tracks and the potato offer.
void buildStoreWindow(const MenuParts& p);
// The sound switch, the music and sound buttons, the story.
void buildSettingsPage(const MenuParts& p);
// The character shop and the achievements (empty for now), the quit panel, the loading bar.
void buildMenuWindows(const MenuParts& p);
// The achievements window and its button (opposite the best runs'), the name window, asked
// once with a games service and opened from the settings' name row.
void buildOnlineWindows(const MenuParts& p);
// The selected runner standing idle on a short piece of track, with the camera on it; returns the
// runner, which the character shop dresses.
platform::GameObject& buildMenuBackdrop(platform::Engine& e, const WorldKitPtr& kit);

// The achievements window's body, where the missions list goes.
inline constexpr const char* kAchievementsBodyName = "AchievementsBody";

}  // namespace scenes
