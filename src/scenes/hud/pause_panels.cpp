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

void buildPausePanel(const HudParts& p, GameObject& pauseButton) {
  const UiKit& ui = p.ui;
  flow::GameControll& gc = p.gc;
  auto& pause = ui.fill("PausePanel", &p.canvas, colour::Shade, true);
  auto& pauseBox = ui.element("PauseBox", &pause, {.size = {820, 900}});
  pauseBox.addComponent<Image>(std::nullopt, colour::Panel);
  ui.label("PauseTitle", &pauseBox, {.anchor = {0.5f, 1}, .offset = {0, -110}, .size = {700, 120}},
           "PAUSED", {.size = 96, .color = colour::Gold});
  ui.label("BestCaption", &pauseBox,
           {.anchor = {0.5f, 1}, .offset = {-150, -250}, .size = {300, 80}}, "BEST", {.size = 56});
  gc.goNewBScore =
      ui.label("BestAtStart", &pauseBox,
               {.anchor = {0.5f, 1}, .offset = {150, -250}, .size = {300, 80}}, "0", {.size = 56});
  ui.label("BankCaption", &pauseBox,
           {.anchor = {0.5f, 1}, .offset = {-150, -340}, .size = {300, 80}}, "COINS", {.size = 56});
  gc.goNewcoins =
      ui.label("CoinsAtStart", &pauseBox,
               {.anchor = {0.5f, 1}, .offset = {150, -340}, .size = {300, 80}}, "0", {.size = 56});
  auto* gcp = &gc;
  auto* pausePanel = &pause;
  ui.button(
      "ContinueButton", &pauseBox, {.anchor = {0.5f, 0}, .offset = {0, 470}, .size = {600, 130}},
      {.color = colour::Button, .caption = "CONTINUE", .icon = p.icons.picture(names::icon::Play)},
      [gcp, pausePanel] {
        gcp->isContinue();
        pausePanel->setActive(false);
      });
  ui.button("RestartButton", &pauseBox,
            {.anchor = {0.5f, 0}, .offset = {0, 310}, .size = {600, 130}},
            {.color = colour::ButtonAlt,
             .caption = "RESTART",
             .icon = p.icons.picture(names::icon::Restart)},
            [gcp] { gcp->isRestart(); });
  ui.button(
      "MenuButton", &pauseBox, {.anchor = {0.5f, 0}, .offset = {0, 150}, .size = {600, 130}},
      {.color = colour::ButtonAlt, .caption = "MENU", .icon = p.icons.picture(names::icon::Home)},
      [gcp] { gcp->isMainMenu(); });
  pause.setActive(false);
  if (auto* b = pauseButton.getComponent<platform::Button>())
    b->setOnClick([gcp, pausePanel] {
      gcp->isPause();
      // A runner that has just died is not paused: no panel then.
      pausePanel->setActive(run::runState(gcp->engine()).pause);
    });
  // Keys and a gamepad steer the panels; while the run goes on, the arrows are swipes.
  auto& focus = ui.focusNavigator("HudFocus");
  focus.activeWhen = [runPanel = gc.MainMenuPanel,
                      pauseShown = platform::Handle<GameObject>(pause)] {
    return (runPanel && !runPanel->activeSelf()) || (pauseShown && pauseShown->activeSelf());
  };
}

void buildSaveMePanel(const HudParts& p) {
  const UiKit& ui = p.ui;
  flow::GameControll& gc = p.gc;
  auto& save = ui.fill("SaveLifePanel", &p.canvas, colour::Shade, true);
  ui.label("SaveTitle", &save, {.offset = {0, 330}, .size = {900, 140}}, "SAVE ME?",
           {.size = 110, .color = colour::Gold});
  auto& saveButton = ui.element("SaveButton", &save, {.size = {380, 380}});
  auto& ring =
      saveButton.addComponent<Image>(p.icons.picture(names::icon::Ring), Color{0.4f, 1, 0.5f, 1});
  ring.setFillMethod(platform::FillMethod::Radial);
  auto* gcp = &gc;
  saveButton.addComponent<platform::Button>([gcp] { gcp->SaveLife(); });
  ui.icon("SavePotato", &saveButton, {.size = {220, 220}}, p.icons.picture(names::icon::Potato));
  ui.label("SaveHint", &save, {.offset = {0, -290}, .size = {900, 90}}, "TAP TO USE A POTATO",
           {.size = 54});
  gc.SaveLifePanel = save;
  gc.saveButton = saveButton;
  save.setActive(false);
}

}  // namespace scenes
