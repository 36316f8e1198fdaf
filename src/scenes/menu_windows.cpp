/*
 * Builds the menu's windows on its canvas and stores them in the fields of flow::Menu, whose
 * methods the quit buttons call. Each window made here is filled first and hidden last, to be
 * shown later through its field. The settings page and the top bar come from their own builders,
 * and the loading bar is made last because it has to cover the rest.
 */
#include "flow/menu.h"
#include "scenes/menu_parts.h"

namespace scenes {

using platform::TextAlign;
using platform::Vec2;

namespace {

// A window whose content comes later: its body is named for it, and a note fills it meanwhile.
platform::GameObject& emptyWindow(const MenuParts& p, const std::string& name,
                                  const std::string& title, const std::string& closeName,
                                  const char* bodyName, const char* iconName,
                                  flow::Menu::Object flow::Menu::*field) {
  auto* menu = &p.menu;
  // The handler reads the menu's field when clicked, not now: the caller assigns that field only
  // after this function returns. It captures the menu's pointer, as `p` may be gone by then.
  const Modal w = p.ui.modal(name, &p.canvas, {960, 1400}, title, closeName, [menu, field] {
    if (const auto& o = menu->*field) o->setActive(false);
  });
  w.body->setName(bodyName);
  auto& note = p.ui.element(name + "Note", w.body, {0.5f, 0.5f}, Vec2(0), {800, 600});
  p.ui.icon(name + "NoteIcon", &note, {0.5f, 1}, {0, -130}, 240, p.ui.picture(iconName));
  p.ui.shadowLabel(name + "NoteText", &note, {0.5f, 0}, {0, 120}, {800, 160}, "COMING SOON", 80,
                   TextAlign::MiddleCenter, colour::Gold);
  w.root->setActive(false);
  return *w.root;
}

void quitPanel(const MenuParts& p) {
  flow::Menu& m = p.menu;
  auto* menu = &m;
  // The modal gets no close handler; the answer goes through the two buttons below.
  const Modal w = p.ui.modal("QuitPanel", &p.canvas, {880, 760}, "QUIT", "", {});
  p.ui.shadowLabel("QuitQuestion", w.body, {0.5f, 1}, {0, -90}, {800, 110}, "Quit the game?", 72);
  p.ui.bigButton(
      "QuitYesButton", w.body, {0.5f, 0}, {-200, 130}, {330, 170}, colour::Red, "YES",
      [menu] { menu->Quit(); }, p.ui.picture("Power"), 68);
  p.ui.bigButton(
      "QuitNoButton", w.body, {0.5f, 0}, {200, 130}, {330, 170}, colour::Green, "NO",
      [menu] { menu->QuitNo(); }, p.ui.picture("Play"), 68);
  m.quitPanel = *w.root;
  w.root->setActive(false);
}

// The play button's loading bar: over everything, so nothing else is pressed while it loads.
void loadingBar(const MenuParts& p) {
  flow::Menu& m = p.menu;
  const UiKit& ui = p.ui;
  auto& shade = ui.fill("LoadingBar", &p.canvas, {0.05f, 0.03f, 0.15f, 0.7f}, true);
  auto& card =
      ui.rounded("LoadingCard", &shade, {0.5f, 0}, {0, 460}, {960, 420}, colour::WindowRim, 60);
  ui.roundedFill("LoadingCardInner", &card, {960, 420}, colour::Window, 50, 12);
  ui.shadowLabel("LoadingTip", &card, {0.5f, 0}, {0, 320}, {900, 80},
                 "SWIPE TO DODGE, JUMP AND ROLL", 48);
  const Vec2 size{820, 90};
  auto& frame = ui.rounded("LoadingBarFrame", &card, {0.5f, 0}, {0, 90}, size, colour::Ink, 45);
  // Inset by 22 in all, so the 820 x 90 frame leaves a 798 x 68 bar with a rim of 11 on each side.
  auto& fill = ui.element("LoadingBarFill", &frame, {0.5f, 0.5f}, Vec2(0), size - Vec2(22));
  auto& line = fill.addComponent<platform::Image>(ui.solid(), colour::Green);
  line.setFillMethod(platform::FillMethod::Horizontal);
  // Starts empty to agree with the "Loading 0%" text below; the menu moves both through `lineBar`
  // and `progressText`.
  line.setFillAmount(0);
  m.lineBar = line;
  m.progressText = ui.shadowLabel("LoadingText", &card, {0.5f, 0}, {0, 210}, {800, 90},
                                  "Loading 0%", 72, TextAlign::MiddleCenter, colour::Gold);
  // The shade is the parent of the card, text and bar, so switching this one object shows or hides
  // them together.
  m.backgroundBar = shade;
  shade.setActive(false);
}

}  // namespace

void buildMenuWindows(const MenuParts& p) {
  // The field passed as the last argument must be the one assigned here, or the close button would
  // hide a different window.
  p.menu.characterStore = emptyWindow(p, "CharacterStore", "RUNNERS", "ShopCloseButton",
                                      kShopBodyName, "Shirt", &flow::Menu::characterStore);
  p.menu.achivementPanel =
      emptyWindow(p, "AchievementsPanel", "MISSIONS", "AchievementsCloseButton",
                  kAchievementsBodyName, "Trophy", &flow::Menu::achivementPanel);
  buildSettingsPage(p);
  buildTopBar(p);
  quitPanel(p);
  loadingBar(p);
}

}  // namespace scenes
