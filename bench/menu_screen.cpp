/*
 * Brings the menu scene to one requested panel without any drawing of its own, and confirms by
 * element name that the panel appeared. A table row per panel holds the button to tap and the
 * element to look for, and both opening and naming read it. The constructor fills the progress
 * store and registers the scenes before it loads the menu. Opening does not close a panel that is
 * already open, so each object serves one panel.
 */
#include "menu_screen.h"

#include "names/scene_names.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/systems/ui.h"
#include "scenes/register.h"
#include "scenes/tap.h"
#include "support/basics.h"

namespace bench {

namespace {

namespace keys = persistence::keys;
using Panel = MenuScreen::Panel;

// At 60 steps a second, 480 frames end at second 8, after the gift has gone; 240 end at second 4,
// while it shows.
constexpr int kGiftGoneFrames = 8 * 60;  // the gift's panel shows from second 3 to second 7
constexpr int kGiftShownFrames = 4 * 60;

struct Way {
  Panel panel;
  const char* name;
  const char* button;  // tapped in the menu; none: the back key, or waiting for the gift
  const char* shows;   // an element of the panel that is on screen once it is open
};
constexpr Way kWays[] = {
    {Panel::Main, "main", nullptr, "PlayButton"},
    {Panel::Store, "store", "StoreButton", "StoreWindowInner"},
    {Panel::Settings, "settings", "SettingsButton", "SettingsPageInner"},
    {Panel::Quit, "quit", nullptr, "QuitPanelInner"},
    {Panel::Runners, "runners", "ShopButton", "ShopCardInner"},
    {Panel::Missions, "missions", "AchievementsButton", "AchievementsPanelInner"},
    {Panel::Gift, "gift", nullptr, "GiftCardInner"},
    {Panel::Loading, "loading", "PlayButton", "LoadingCardInner"},
};

const Way& wayTo(Panel p) {
  for (const Way& w : kWays)
    if (w.panel == p) return w;
  // A value without a row falls back to the first one, Main.
  return kWays[0];
}

// Each call spends one step on one key event. The hook is removed afterwards, or later frames
// would repeat the event.
void key(MenuScreen& m, bool down) {
  m.runner.setBeforeFrame([down](platform::Engine& e, std::uint64_t) {
    down ? e.input().keyDown(platform::Key::Escape) : e.input().keyUp(platform::Key::Escape);
  });
  m.runner.step();
  m.runner.setBeforeFrame(nullptr);
}

}  // namespace

const char* MenuScreen::name(Panel p) { return wayTo(p).name; }

MenuScreen::MenuScreen(int width, int height)
    : engine({.seed = 1, .logToStderr = false}), runner(engine, 1.0f / 60.0f, width, height) {
  auto& store = fixtures::installProgress(engine);
  store.setInt(keys::Coins, 12345);
  store.setInt(keys::MagnetLevel, 2);
  store.setFloat(keys::HighScore, 432);
  scenes::registerAll(engine);
  engine.scenes().load(std::string(names::scene::Menu));
  runner.step();
}

bool MenuScreen::open(Panel panel, std::string& error) {
  const Way& way = wayTo(panel);
  runner.run(panel == Panel::Gift ? kGiftShownFrames : kGiftGoneFrames);
  // Rows with a null button skip the tap: Main needs none, and Gift has only been waited for.
  if (way.button && !scenes_test::tapNamed(runner, engine, way.button)) {
    error = std::string("the menu has no ") + way.button;
    return false;
  }
  if (panel == Panel::Quit) {
    key(*this, true);
    key(*this, false);
  }
  // One frame more, so the panel's own first frame has run.
  runner.step();
  if (!platform::locateUiElement(engine, way.shows)) {
    error = std::string("the ") + way.name + " panel does not show " + way.shows;
    return false;
  }
  return true;
}

}  // namespace bench
