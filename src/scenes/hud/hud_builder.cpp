#include "scenes/hud/hud_builder.h"

#include "flow/game_controll.h"
#include "run/run_state.h"
#include "scenes/share_rig.h"
#include "scenes/ui/focus.h"
#include "scenes/ui/kit.h"
#include "scenes/ui/layout.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::TextAlign;
using platform::UiRect;
using platform::Vec2;

namespace {

platform::Prefab entryTemplate(const WorldKitPtr& kit) {
  return platform::Prefab("PowerEntry", [kit](platform::Engine& e) -> GameObject& {
    const UiKit ui(e, kit->icons);
    auto& root = ui.element("PowerEntry", nullptr, {0.5f, 0.5f}, Vec2(0), {130, 130});
    root.addComponent<Image>(kit->icons->picture("Glow"), Color{0.1f, 0.1f, 0.2f, 0.6f});
    auto& emblem = ui.element("Icon2", &root, {0.5f, 0.5f}, Vec2(0), {84, 84});
    emblem.addComponent<Image>();
    auto& ring = ui.element("Icon", &root, {0.5f, 0.5f}, Vec2(0), {128, 128});
    auto& img = ring.addComponent<Image>(std::nullopt, Color{0.4f, 1, 0.5f, 1});
    img.setFillMethod(platform::FillMethod::Radial);
    return root;
  });
}

}  // namespace

HudRefs buildHud(platform::Engine& e, const WorldKitPtr& kit) {
  const auto& icons = *kit->icons;
  const UiKit ui(e, kit->icons);
  auto& canvas = e.createObject("HUD");
  canvas.addComponent<UiRect>(Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  auto& gc = canvas.addComponent<flow::GameControll>();

  // --- Running: top bar
  auto& run = ui.fill("RunPanel", &canvas, Color{0, 0, 0, 0}, false);
  gc.MainMenuPanel = run;
  auto& bar = ui.element("TopBar", &run, {0.5f, 1}, {0, -20}, {1040, 230}, {0.5f, 1});
  bar.addComponent<Image>(std::nullopt, Color{0, 0, 0, 0.28f});
  ui.icon("CoinIcon", &bar, {0, 1}, {70, -60}, 80, icons.picture("Coin"));
  gc.coine = ui.label("CoinText", &bar, {0, 1}, {250, -60}, {260, 90}, "0", 72,
                      TextAlign::MiddleLeft, colour::Gold);
  ui.icon("PotatoIcon", &bar, {0, 1}, {70, -165}, 76, icons.picture("Potato"));
  gc.potatoCount =
      ui.label("PotatoText", &bar, {0, 1}, {250, -165}, {260, 90}, "0", 64, TextAlign::MiddleLeft);
  gc.distance = ui.label("DistanceText", &bar, {0.5f, 1}, {130, -75}, {520, 110}, "00000000", 88);
  // Its click is set once the pause panel exists: the panel comes later, to draw over the bar.
  auto& pauseButton = ui.button(
      "PauseButton", &bar, {1, 1}, {-85, -95}, {130, 130}, Color{0.15f, 0.2f, 0.35f, 0.9f}, "",
      [] {}, icons.picture("Pause"));

  // --- Power-ups running
  auto& power = ui.element("PowerPanel", &canvas, {0, 0.5f}, {110, 200}, {160, 700});
  gc.powerPanel = power;
  auto& list = ui.element("PowerList", &power, {0.5f, 1}, {0, 0}, {150, 700}, {0.5f, 1});
  list.addComponent<VerticalList>();

  // --- Info window: a completed mission or the gold bag
  auto& info = ui.element("InfoWindow", &canvas, {0.5f, 1}, {0, -330}, {900, 260}, {0.5f, 1});
  info.addComponent<Image>(std::nullopt, colour::Panel);
  auto& infoImage = ui.icon("InfoImage", &info, {0, 0.5f}, {140, 0}, 180, icons.own("GoldPack"));
  auto& infoText = ui.label("InfoText", &info, {0.5f, 0.5f}, {110, 0}, {640, 220}, "", 54);
  info.setActive(false);

  // --- Pause
  auto& pause = ui.fill("PausePanel", &canvas, colour::Shade, true);
  auto& pauseBox = ui.element("PauseBox", &pause, {0.5f, 0.5f}, {0, 0}, {820, 900});
  pauseBox.addComponent<Image>(std::nullopt, colour::Panel);
  ui.label("PauseTitle", &pauseBox, {0.5f, 1}, {0, -110}, {700, 120}, "PAUSED", 96,
           TextAlign::MiddleCenter, colour::Gold);
  ui.label("BestCaption", &pauseBox, {0.5f, 1}, {-150, -250}, {300, 80}, "BEST", 56);
  gc.goNewBScore = ui.label("BestAtStart", &pauseBox, {0.5f, 1}, {150, -250}, {300, 80}, "0", 56);
  ui.label("BankCaption", &pauseBox, {0.5f, 1}, {-150, -340}, {300, 80}, "COINS", 56);
  gc.goNewcoins = ui.label("CoinsAtStart", &pauseBox, {0.5f, 1}, {150, -340}, {300, 80}, "0", 56);
  auto* gcp = &gc;
  auto* pausePanel = &pause;
  ui.button(
      "ContinueButton", &pauseBox, {0.5f, 0}, {0, 470}, {600, 130}, colour::Button, "CONTINUE",
      [gcp, pausePanel] {
        gcp->isContinue();
        pausePanel->setActive(false);
      },
      icons.picture("Play"));
  ui.button(
      "RestartButton", &pauseBox, {0.5f, 0}, {0, 310}, {600, 130}, colour::ButtonAlt, "RESTART",
      [gcp] { gcp->isRestart(); }, icons.picture("Restart"));
  ui.button(
      "MenuButton", &pauseBox, {0.5f, 0}, {0, 150}, {600, 130}, colour::ButtonAlt, "MENU",
      [gcp] { gcp->isMainMenu(); }, icons.picture("Home"));
  pause.setActive(false);
  if (auto* b = pauseButton.getComponent<platform::Button>())
    b->setOnClick([gcp, pausePanel] {
      gcp->isPause();
      // A runner that has just died is not paused: no panel then.
      pausePanel->setActive(run::runState(gcp->engine()).pause);
    });
  // Keys and a gamepad steer the panels; while the run goes on, the arrows are swipes.
  auto& focus = ui.focusNavigator("HudFocus");
  focus.activeWhen = [runPanel = platform::Handle<GameObject>(run),
                      pauseShown = platform::Handle<GameObject>(pause)] {
    return (runPanel && !runPanel->activeSelf()) || (pauseShown && pauseShown->activeSelf());
  };

  // --- Save me: a potato for another go, while the ring drains
  auto& save = ui.fill("SaveLifePanel", &canvas, colour::Shade, true);
  ui.label("SaveTitle", &save, {0.5f, 0.5f}, {0, 330}, {900, 140}, "SAVE ME?", 110,
           TextAlign::MiddleCenter, colour::Gold);
  auto& saveButton = ui.element("SaveButton", &save, {0.5f, 0.5f}, {0, 0}, {380, 380});
  auto& ring = saveButton.addComponent<Image>(icons.picture("Ring"), Color{0.4f, 1, 0.5f, 1});
  ring.setFillMethod(platform::FillMethod::Radial);
  saveButton.addComponent<platform::Button>([gcp] { gcp->SaveLife(); });
  ui.icon("SavePotato", &saveButton, {0.5f, 0.5f}, {0, 0}, 220, icons.picture("Potato"));
  ui.label("SaveHint", &save, {0.5f, 0.5f}, {0, -290}, {900, 90}, "TAP TO USE A POTATO", 54);
  gc.SaveLifePanel = save;
  gc.saveButton = saveButton;
  save.setActive(false);

  // --- Game over
  auto& over = ui.fill("GameOverPanel", &canvas, colour::Shade, true);
  auto& box = ui.element("GameOverBox", &over, {0.5f, 0.5f}, {0, 0}, {900, 1250});
  box.addComponent<Image>(std::nullopt, colour::Panel);
  ui.label("GameOverTitle", &box, {0.5f, 1}, {0, -110}, {800, 130}, "GAME OVER", 100,
           TextAlign::MiddleCenter, colour::Gold);
  for (int i = 0; i < 3; ++i) {
    const float x = -230.0f + 230.0f * static_cast<float>(i);
    const float y = i == 1 ? -300.0f : -330.0f;
    ui.icon("StarSlot" + std::to_string(i), &box, {0.5f, 1}, {x, y}, 190, icons.picture("StarOff"));
    auto& star =
        ui.icon("Star" + std::to_string(i), &box, {0.5f, 1}, {x, y}, 190, icons.picture("StarOn"));
    gc.starsRate[static_cast<std::size_t>(i)] = star.gameObject();
    star.gameObject().setActive(false);
  }
  ui.label("ScoreCaption", &box, {0.5f, 1}, {-180, -510}, {360, 90}, "SCORE", 60);
  gc.goScore = ui.label("ScoreText", &box, {0.5f, 1}, {180, -510}, {360, 90}, "0", 68,
                        TextAlign::MiddleCenter, colour::White);
  ui.label("BestScoreCaption", &box, {0.5f, 1}, {-180, -610}, {360, 90}, "BEST", 60);
  gc.goBScore = ui.label("BestScoreText", &box, {0.5f, 1}, {180, -610}, {360, 90}, "0", 68,
                         TextAlign::MiddleCenter, colour::Gold);
  ui.icon("GameOverCoinIcon", &box, {0.5f, 1}, {-180, -720}, 90, icons.picture("Coin"));
  gc.goCoin = ui.label("GameOverCoins", &box, {0.5f, 1}, {180, -720}, {360, 90}, "0", 68,
                       TextAlign::MiddleCenter, colour::Gold);
  ui.button(
      "GameOverRestart", &box, {0.5f, 0}, {0, 290}, {640, 140}, colour::Button, "PLAY AGAIN",
      [gcp] { gcp->isRestart(); }, icons.picture("Restart"));
  ui.button(
      "GameOverMenu", &box, {0.5f, 0}, {0, 120}, {640, 140}, colour::ButtonAlt, "MENU",
      [gcp] { gcp->isMainMenu(); }, icons.picture("Home"));
  gc.GameOverPanel = over;
  over.setActive(false);
  // The score's share button, and the share sheet over everything else.
  addGameOverShare(ui, canvas, box, gc);

  HudRefs refs;
  refs.pwList = list;
  refs.infoWindow = info;
  refs.infoImage = infoImage;
  refs.infoText = infoText;
  refs.pwEntry = entryTemplate(kit);
  return refs;
}

}  // namespace scenes
