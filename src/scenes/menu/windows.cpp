/*
 * Builds the menu's windows and panels on one canvas, in an order that matters: what is built
 * later lies over what came before, and the rewards need the missions window's body. The missions,
 * quit and loading windows start hidden and are stored in flow::Menu's fields. The second entry
 * point adds the awards and name panels, and needs the menu's main panel to be there already.
 */
#include "flow/menu.h"
#include "names/icons.h"
#include "scenes/menu/awards_panel.h"
#include "scenes/menu/name_panel.h"
#include "scenes/menu/parts.h"
#include "scenes/menu/shop.h"
#include "scenes/ui/focus.h"

namespace scenes {

using platform::TextAlign;
using platform::Vec2;

namespace {

// The achievements window: its body, named for it, takes the missions list.
constexpr Vec2 kAchievementsSize{960, 1400};

// Returns the modal as well as storing its root, because the missions list is built into its body
// by a later step.
Modal achievementsWindow(const MenuParts& p) {
  auto* menu = &p.menu;
  const Modal w = p.ui.modal("AchievementsPanel", &p.canvas,
                             {.size = kAchievementsSize,
                              .title = "MISSIONS",
                              .closeName = "AchievementsCloseButton",
                              .onClose = [menu] {
                                // The field is tested when the button is pressed, not when the
                                // window is built, so an emptied handle makes the press do
                                // nothing.
                                if (menu->achivementPanel) menu->achivementPanel->setActive(false);
                              }});
  w.body->setName(kAchievementsBodyName);
  w.root->setActive(false);
  p.menu.achivementPanel = *w.root;
  return w;
}

// Asks before quitting. The modal gets no close button name or handler of its own here; YES and NO
// carry the two answers to the menu. Their centres are 400 apart and each is 330 wide, which
// leaves 70 between them.
void quitPanel(const MenuParts& p) {
  flow::Menu& m = p.menu;
  auto* menu = &m;
  const Modal w = p.ui.modal("QuitPanel", &p.canvas, {.size = {880, 760}, .title = "QUIT"});
  p.ui.shadowLabel("QuitQuestion", w.body,
                   {.anchor = {0.5f, 1}, .offset = {0, -90}, .size = {800, 110}}, "Quit the game?",
                   {.size = 72});
  p.ui.bigButton("QuitYesButton", w.body,
                 {.anchor = {0.5f, 0}, .offset = {-200, 130}, .size = {330, 170}},
                 {.color = colour::Red,
                  .caption = "YES",
                  .icon = p.ui.picture(names::icon::Power),
                  .fontSize = 68},
                 [menu] { menu->Quit(); });
  auto& no = p.ui.bigButton("QuitNoButton", w.body,
                            {.anchor = {0.5f, 0}, .offset = {200, 130}, .size = {330, 170}},
                            {.color = colour::Green,
                             .caption = "NO",
                             .icon = p.ui.picture(names::icon::Play),
                             .fontSize = 68},
                            [menu] { menu->QuitNo(); });
  // Keys start on NO: a back key and two presses of Enter must not end the game.
  if (p.focus) p.focus->preferred.emplace_back(no.getComponent<platform::Button>());
  m.quitPanel = *w.root;
  w.root->setActive(false);
}

// The play button's loading bar: over everything, so nothing else is pressed while it loads.
void loadingBar(const MenuParts& p) {
  flow::Menu& m = p.menu;
  const UiKit& ui = p.ui;
  auto& shade = ui.fill("LoadingBar", &p.canvas, {0.05f, 0.03f, 0.15f, 0.7f}, true);
  auto& card = ui.rounded("LoadingCard", &shade,
                          {.anchor = {0.5f, 0}, .offset = {0, 460}, .size = {960, 420}},
                          colour::WindowRim, 60);
  ui.roundedFill("LoadingCardInner", &card, {960, 420}, colour::Window, 50, 12);
  ui.shadowLabel("LoadingTip", &card, {.anchor = {0.5f, 0}, .offset = {0, 320}, .size = {900, 80}},
                 "SWIPE TO DODGE, JUMP AND ROLL", {.size = 48});
  const Vec2 size{820, 90};
  auto& frame = ui.rounded("LoadingBarFrame", &card,
                           {.anchor = {0.5f, 0}, .offset = {0, 90}, .size = size}, colour::Ink, 45);
  // Taking 22 off each dimension leaves 11 of the dark frame around a 798 by 68 fill.
  auto& fill = ui.element("LoadingBarFill", &frame, {.size = size - Vec2(22)});
  auto& line = fill.addComponent<platform::Image>(ui.solid(), colour::Green);
  line.setFillMethod(platform::FillMethod::Horizontal);
  // The empty fill and the "Loading 0%" text below are one starting state; change them together.
  line.setFillAmount(0);
  m.lineBar = line;
  m.progressText = ui.shadowLabel("LoadingText", &card,
                                  {.anchor = {0.5f, 0}, .offset = {0, 210}, .size = {800, 90}},
                                  "Loading 0%", {.size = 72, .color = colour::Gold});
  // The menu gets the shade, the parent of the card, so switching this one object shows or hides
  // the whole loading display.
  m.backgroundBar = shade;
  shade.setActive(false);
}

}  // namespace

// The missions window comes before the rewards, which fill its body, and the loading bar comes
// last so that its shade covers every window built here.
void buildMenuWindows(const MenuParts& p) {
  buildMenuShop(p);
  const Modal achievements = achievementsWindow(p);
  buildSettingsPage(p);
  buildTopBar(p);
  // The list gets the window's size less 80 across and 250 down: 880 by 1150. It is derived from
  // the window's size, so resizing the window resizes the list too.
  buildMenuRewards(p, *achievements.body, kAchievementsSize - Vec2(80, 250));
  quitPanel(p);
  loadingBar(p);
}

// Run this after the main panel is built and stored in the menu: the awards button and its caption
// are placed on it.
void buildOnlineWindows(const MenuParts& p) {
  const UiKit& ui = p.ui;
  AwardsPanel& awards = buildAwardsPanel(ui, p.canvas);
  auto* awardsRoot = &awards.gameObject();
  // A round button with its caption underneath, as the best runs' across from it.
  const Vec2 at{140, 185};
  ui.bigButton("AwardsButton", p.menu.mainPanel.get(),
               {.anchor = {0, 0}, .offset = at, .size = {170, 160}},
               {.color = colour::Blue, .icon = ui.picture(names::icon::StarOn)},
               [awardsRoot] { awardsRoot->setActive(true); });
  // The caption's centre is 116 below the button's, at height 69. Its top edge at 97 clears the
  // button's bottom edge at 105 by 8.
  ui.shadowLabel("AwardsButtonCaption", p.menu.mainPanel.get(),
                 {.anchor = {0, 0}, .offset = at + Vec2(0, -116), .size = {280, 56}},
                 "ACHIEVEMENTS", {.size = 31});

  // Built after the awards panel, so it lies over it. AskNameOnce sits on an object of its own and
  // reaches the panel through its `panel` field.
  NamePanel& name = buildNamePanel(ui, p.canvas, p.focus);
  ui.engine().createObject("AskName", &p.canvas).addComponent<AskNameOnce>().panel =
      name.gameObject();
}

}  // namespace scenes
