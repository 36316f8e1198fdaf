/*
 * Lays out the menu's front page and the bar with the coin and best score totals. Both builders
 * store what they make in flow::Menu, so its code can reach the panel, the play button and the two
 * texts. Most clicks lead back to that menu, either opening one of its windows or calling a
 * method, while the world tour and the ghost race go through the engine. The race button is the
 * one part whose visibility depends on a condition, watched by a component on the panel.
 */
#include "flow/menu.h"
#include "flow/scene_loader.h"
#include "names/icons.h"
#include "scenes/menu/parts.h"
#include "scenes/race.h"
#include "scenes/ui/focus.h"
#include "scenes/ui/shown_while.h"

namespace scenes {

using platform::Vec2;

namespace {

// A round side button with its caption underneath; returns the button.
platform::GameObject& sideButton(const MenuParts& p, platform::GameObject& panel,
                                 const std::string& name, Vec2 anchor, Vec2 offset,
                                 platform::Color color, std::string_view iconName,
                                 const std::string& caption, UiKit::Click onClick) {
  auto& b = p.ui.bigButton(name, &panel, {.anchor = anchor, .offset = offset, .size = {190, 180}},
                           {.color = color, .icon = p.ui.picture(iconName)}, std::move(onClick));
  // The caption is a child of the panel and not of the button, so it repeats the anchor and moves
  // down from the same offset: a button at y 330 has its caption at 202. Moving or hiding the
  // returned button alone leaves the caption behind.
  p.ui.shadowLabel(name + "Caption", &panel,
                   {.anchor = anchor, .offset = offset + Vec2(0, -128), .size = {260, 60}}, caption,
                   {.size = 44});
  return b;
}

// Opens one of the menu's windows, found when pressed (they are built after this panel).
UiKit::Click opener(flow::Menu* m, flow::Menu::Object flow::Menu::*window) {
  // The member pointer names a field of the menu without reading it, so the same code serves each
  // window. A field still unset when the button is pressed makes the click do nothing.
  return [m, window] {
    if (const auto& w = m->*window) w->setActive(true);
  };
}

}  // namespace

void buildMainPanel(const MenuParts& p, FocusNavigator& focus) {
  flow::Menu& m = p.menu;
  const UiKit& ui = p.ui;
  auto& panel = ui.element("MainPanel", &p.canvas, {.size = {1080, 1920}});
  // Must be set before the menu's social buttons are added, as interface() dereferences it for
  // them.
  m.mainPanel = panel;

  ui.shadowLabel("Title", &panel, {.anchor = {0.5f, 1}, .offset = {0, -290}, .size = {1000, 190}},
                 "SPUD RUN", {.size = 170, .color = colour::Gold});
  ui.shadowLabel("Tagline", &panel, {.anchor = {0.5f, 1}, .offset = {0, -420}, .size = {1000, 70}},
                 "RUN FROM THE ZOMBIE!", {.size = 52});

  // --- Side buttons: what to spend on on the left, the rest on the right
  auto* menu = &m;
  // The columns mirror each other at 140 from the left and right edges, in steps of 270: y 330, 60
  // and -210. The clicks hold the menu as a plain pointer, so it must outlive the buttons.
  sideButton(p, panel, "StoreButton", {0, 0.5f}, {140, 330}, colour::Orange, names::icon::Cart,
             "STORE", opener(menu, &flow::Menu::storeWindow));
  sideButton(p, panel, "ShopButton", {0, 0.5f}, {140, 60}, colour::Purple, names::icon::Shirt,
             "RUNNERS", opener(menu, &flow::Menu::characterStore));
  sideButton(p, panel, "AchievementsButton", {0, 0.5f}, {140, -210}, colour::Blue,
             names::icon::Trophy, "MISSIONS", opener(menu, &flow::Menu::achivementPanel));
  sideButton(p, panel, "SettingsButton", {1, 0.5f}, {-140, 330}, colour::Grey, names::icon::Gear,
             "SETTINGS", [menu] { menu->settingfun(); });
  // Sharing and rating are bound with the menu's social side (social.h).
  sideButton(p, panel, "ShareButton", {1, 0.5f}, {-140, 60}, colour::Green, names::icon::Share,
             "SHARE", [] {});
  sideButton(p, panel, "RateButton", {1, 0.5f}, {-140, -210}, colour::Red, names::icon::StarOn,
             "RATE", [] {});

  // --- Play, and the tour of all four worlds in a shuffled order
  auto& play = ui.bigButton("PlayButton", &panel,
                            {.anchor = {0.5f, 0}, .offset = {0, 370}, .size = {640, 230}},
                            {.color = colour::Green,
                             .caption = "PLAY",
                             .icon = ui.picture(names::icon::Play),
                             .fontSize = 110},
                            [menu] { menu->Play(); });
  m.playButton = play;
  // Play is the one button this panel names to the focus navigator as preferred.
  focus.preferred.emplace_back(play.getComponent<platform::Button>());
  ui.bigButton("TourButton", &panel, {.anchor = {0.5f, 0}, .offset = {0, 150}, .size = {480, 140}},
               {.color = colour::Orange,
                .caption = "WORLD TOUR",
                .icon = ui.picture(names::icon::Globe),
                .fontSize = 50},
               [&e = ui.engine()] {
                 // Looked up at the press because interface() builds the scene loader after this
                 // panel. Without a loader the click does nothing.
                 if (auto* loader = flow::SceneLoader::sceneLoader(e))
                   loader->SelectAndStartTheRandomScene();
               });

  // --- The best run as a ghost to race, in the corner across from the best runs, once there
  // is one
  auto& e = ui.engine();
  // Groups the button and its caption so that one switch shows or hides both. It is as large as
  // the panel, so anchors at its corner land in the panel's corner.
  auto& race = ui.element("RaceBest", &panel, {.size = {1080, 1920}});
  ui.bigButton(
      "RaceBestButton", &race, {.anchor = {0, 0}, .offset = {165, 185}, .size = {170, 160}},
      {.color = colour::Purple, .icon = ui.picture(names::icon::Ghost)}, [&e] { raceBest(e); });
  ui.shadowLabel("RaceBestCaption", &race,
                 {.anchor = {0, 0}, .offset = {165, 69}, .size = {300, 56}}, "RACE YOUR BEST",
                 {.size = 36});
  // Placed on the panel and not on its target, so hiding the target does not switch off the object
  // that carries the watcher.
  auto& shown = panel.addComponent<ShownWhile>();
  shown.target = race;
  // Asks for the stored run on each call, so the answer follows a best run that appears or goes
  // later. An empty code means there is nothing to race.
  shown.when = [&e] { return !races(e).bestCode.empty(); };
  race.setActive(false);
}

void buildTopBar(const MenuParts& p) {
  const UiKit& ui = p.ui;
  auto& safe = ui.safeArea("TopSafeArea", &p.canvas);
  auto& bar =
      ui.element("TopBar", &safe, {.anchor = {0.5f, 1}, .size = {1080, 200}, .pivot = {0.5f, 1}});
  // The "0" is only a first text; the handles kept here and below are what the menu needs to write
  // the real totals.
  p.menu.coins =
      ui.pill("CoinsPill", &bar, {.anchor = {0, 1}, .offset = {270, -100}, .size = {420, 104}},
              ui.picture(names::icon::Coin), "0", {.numberRoom = 7})
          .text;
  p.menu.goBScore =
      ui.pill("BestPill", &bar, {.anchor = {1, 1}, .offset = {-250, -100}, .size = {400, 104}},
              ui.picture(names::icon::Trophy), "0", {.numberRoom = 7})
          .text;
}

}  // namespace scenes
