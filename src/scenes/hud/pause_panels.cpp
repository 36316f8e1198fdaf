// The panels that stop a run: the pause panel, and the save-me offer after a crash.
#include "flow/game_controll.h"
#include "names/icons.h"
#include "run/run_state.h"
#include "scenes/hud/parts.h"
#include "scenes/ui/focus.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::TextAlign;

namespace {

// The shade behind a run's window: dark enough that the window reads over any world.
constexpr Color kRunShade{0.02f, 0.01f, 0.08f, 0.62f};

}  // namespace

// Sizes its parts from the row's height, so rows of 110 and 116 keep the same look. It is shared
// by the pause and the game-over panels.
platform::Text& statRow(const UiKit& ui, GameObject& parent, const Place& place,
                        const StatRow& row) {
  auto& r = ui.rounded(row.name, &parent, place, colour::Row, place.size.y * 0.4f);
  const float h = place.size.y;
  ui.icon(row.iconName, &r,
          {.anchor = {0, 0.5f}, .offset = {h * 0.65f, 0}, .size = {h * 0.8f, h * 0.8f}}, row.icon);
  // Offsets are to centres, so 150, half the caption's width, is added to start the text at 1.2
  // heights. With a height of 116 that is 139.2, just past the icon, which ends at 121.8.
  ui.shadowLabel(row.captionName, &r,
                 {.anchor = {0, 0.5f}, .offset = {h * 1.2f + 150, 0}, .size = {300, h}},
                 row.caption, {.size = h * 0.46f, .align = TextAlign::MiddleLeft});
  // The value takes the rest, right-aligned: some ten digits before it shortens.
  const float width = place.size.x - 36 - 300;
  // The label hangs from the right edge with a margin of 36. In a row of 760 by 116 the width is
  // 424 and a digit counts as about 40.3, so there is room for 10.
  return ui.shadowLabel(
      row.valueName, &r,
      {.anchor = {1, 0.5f}, .offset = {-width * 0.5f - 36, 0}, .size = {width, h}}, "0",
      {.size = h * 0.56f,
       .align = TextAlign::MiddleRight,
       .color = row.valueColour,
       .numberRoom = static_cast<std::size_t>(width / (h * 0.56f * 0.62f))});
}

// Builds the panel hidden and gives the pause button its click, so the top bar has to exist
// already. The navigator it returns is shared with the game-over panel, which adds its own button
// to it.
FocusNavigator& buildPausePanel(const HudParts& p, GameObject& pauseButton) {
  const UiKit& ui = p.ui;
  flow::GameControll& gc = p.gc;
  auto& pause = ui.fill("PausePanel", &p.canvas, kRunShade, true);
  const Framed box = ui.framed(
      {.name = "PauseBox", .parts = "Pause", .place = {.size = {860, 1000}}, .title = "PAUSED"},
      &pause);
  // gc keeps the value labels of the two rows, to fill in the best score and the coins.
  gc.goNewBScore =
      statRow(ui, *box.window, {.anchor = {0.5f, 1}, .offset = {0, -210}, .size = {740, 110}},
              {.name = "PauseBestRow",
               .icon = p.icons.picture(names::icon::Trophy),
               .iconName = "PauseBestIcon",
               .captionName = "BestCaption",
               .caption = "BEST",
               .valueName = "BestAtStart"});
  gc.goNewcoins =
      statRow(ui, *box.window, {.anchor = {0.5f, 1}, .offset = {0, -340}, .size = {740, 110}},
              {.name = "PauseCoinsRow",
               .icon = p.icons.picture(names::icon::Coin),
               .iconName = "PauseCoinsIcon",
               .captionName = "BankCaption",
               .caption = "COINS",
               .valueName = "CoinsAtStart"});
  // Captured as pointers because the handlers run long after p and the local references are gone.
  auto* gcp = &gc;
  auto* pausePanel = &pause;
  auto& resume = ui.bigButton("ContinueButton", box.window,
                              {.anchor = {0.5f, 0}, .offset = {0, 430}, .size = {620, 170}},
                              {.color = colour::Green,
                               .caption = "CONTINUE",
                               .icon = p.icons.picture(names::icon::Play),
                               .fontSize = 66},
                              [gcp, pausePanel] {
                                // gc is given no handle to this panel, so the buttons' own
                                // handlers open and close it.
                                gcp->isContinue();
                                pausePanel->setActive(false);
                              });
  ui.bigButton("RestartButton", box.window,
               {.anchor = {0.5f, 0}, .offset = {0, 250}, .size = {540, 140}},
               {.color = colour::Orange,
                .caption = "RESTART",
                .icon = p.icons.picture(names::icon::Restart),
                .fontSize = 56},
               [gcp] { gcp->isRestart(); });
  ui.bigButton("MenuButton", box.window,
               {.anchor = {0.5f, 0}, .offset = {0, 90}, .size = {540, 140}},
               {.color = colour::Blue,
                .caption = "MENU",
                .icon = p.icons.picture(names::icon::Home),
                .fontSize = 56},
               [gcp] { gcp->isMainMenu(); });
  pause.setActive(false);
  if (auto* b = pauseButton.getComponent<platform::Button>())
    b->setOnClick([gcp, pausePanel] {
      // gc decides first and the panel follows the flag it leaves. Read before the call, the flag
      // would still tell the state from before the press.
      gcp->isPause();
      // A runner that has just died is not paused: no panel then.
      pausePanel->setActive(run::runState(gcp->engine()).pause);
    });
  // Keys and a gamepad steer the panels; while the run goes on, the arrows are swipes.
  auto& focus = ui.focusNavigator("HudFocus");
  // CONTINUE goes in first; the game-over panel appends PLAY AGAIN later.
  focus.preferred.emplace_back(resume.getComponent<platform::Button>());
  // Both handles are copied into the test at this point, so gc.MainMenuPanel must be set before
  // this function runs. If it is unset, the pause panel alone turns the navigator on.
  focus.activeWhen = [runPanel = gc.MainMenuPanel,
                      pauseShown = platform::Handle<GameObject>(pause)] {
    // Either case is enough: the run's own panel switched off, or the pause panel open. With the
    // run's panel on and no pause, the navigator stays off and the arrows are left to the run.
    return (runPanel && !runPanel->activeSelf()) || (pauseShown && pauseShown->activeSelf());
  };
  return focus;
}

// Builds the offer hidden and hands gc the panel and the button. No button here joins the focus
// list, unlike those of the pause and game-over panels.
void buildSaveMePanel(const HudParts& p) {
  const UiKit& ui = p.ui;
  flow::GameControll& gc = p.gc;
  auto& save = ui.fill("SaveLifePanel", &p.canvas, kRunShade, true);
  const Framed box = ui.framed({.name = "SaveBox",
                                .parts = "Save",
                                .place = {.offset = {0, 40}, .size = {820, 900}},
                                .title = "SAVE ME?",
                                .ribbon = colour::Green},
                               &save);
  // The potato in the draining ring, on a dark disc: the whole of it is the button.
  auto& saveButton = ui.element("SaveButton", box.window, {.offset = {0, 20}, .size = {420, 420}});
  // The ring's image and the button's click sit on the same element. Through gc.saveButton, gc can
  // therefore reach the ring as well as the button.
  auto& ring =
      saveButton.addComponent<Image>(p.icons.picture(names::icon::Ring), Color{0.4f, 1, 0.5f, 1});
  // A radial fill lets the ring empty around its centre as time runs out.
  ring.setFillMethod(platform::FillMethod::Radial);
  auto* gcp = &gc;
  saveButton.addComponent<platform::Button>([gcp] { gcp->SaveLife(); });
  // A radius of 165 on a square of 330 makes a full circle. Centred on the ring's 420, it leaves a
  // band 45 wide uncovered all round, where the draining can be seen.
  ui.rounded("SaveDisc", &saveButton, {.size = {330, 330}}, shaded(colour::Window, 0.6f), 165);
  ui.icon("SavePotato", &saveButton, {.size = {250, 250}}, p.icons.picture(names::icon::Potato));
  ui.shadowLabel("SaveHint", box.window,
                 {.anchor = {0.5f, 0}, .offset = {0, 110}, .size = {760, 90}},
                 "TAP TO USE A POTATO", {.size = 52, .color = colour::Gold});
  // The handles are stored before the panel is hidden, and gc needs the one to the panel to bring
  // it up after a crash.
  gc.SaveLifePanel = save;
  gc.saveButton = saveButton;
  save.setActive(false);
}

}  // namespace scenes
