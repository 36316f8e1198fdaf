// The game over: the stars, the score, the best and the coins of the run, its two buttons and
// the score's share.
#include "flow/game_controll.h"
#include "names/icons.h"
#include "scenes/hud/parts.h"
#include "scenes/share_rig.h"

namespace scenes {

using platform::Image;

void buildGameOverPanel(const HudParts& p) {
  const UiKit& ui = p.ui;
  flow::GameControll& gc = p.gc;
  auto& over = ui.fill("GameOverPanel", &p.canvas, colour::Shade, true);
  auto& box = ui.element("GameOverBox", &over, {.size = {900, 1250}});
  box.addComponent<Image>(std::nullopt, colour::Panel);
  ui.label("GameOverTitle", &box, {.anchor = {0.5f, 1}, .offset = {0, -110}, .size = {800, 130}},
           "GAME OVER", {.size = 100, .color = colour::Gold});
  for (int i = 0; i < 3; ++i) {
    const float x = -230.0f + 230.0f * static_cast<float>(i);
    const float y = i == 1 ? -300.0f : -330.0f;
    ui.icon("StarSlot" + std::to_string(i), &box,
            {.anchor = {0.5f, 1}, .offset = {x, y}, .size = {190, 190}},
            p.icons.picture(names::icon::StarOff));
    auto& star = ui.icon("Star" + std::to_string(i), &box,
                         {.anchor = {0.5f, 1}, .offset = {x, y}, .size = {190, 190}},
                         p.icons.picture(names::icon::StarOn));
    gc.starsRate[static_cast<std::size_t>(i)] = star.gameObject();
    star.gameObject().setActive(false);
  }
  ui.label("ScoreCaption", &box, {.anchor = {0.5f, 1}, .offset = {-180, -510}, .size = {360, 90}},
           "SCORE", {.size = 60});
  gc.goScore =
      ui.label("ScoreText", &box, {.anchor = {0.5f, 1}, .offset = {180, -510}, .size = {360, 90}},
               "0", {.size = 68});
  ui.label("BestScoreCaption", &box,
           {.anchor = {0.5f, 1}, .offset = {-180, -610}, .size = {360, 90}}, "BEST", {.size = 60});
  gc.goBScore = ui.label("BestScoreText", &box,
                         {.anchor = {0.5f, 1}, .offset = {180, -610}, .size = {360, 90}}, "0",
                         {.size = 68, .color = colour::Gold});
  ui.icon("GameOverCoinIcon", &box, {.anchor = {0.5f, 1}, .offset = {-180, -720}, .size = {90, 90}},
          p.icons.picture(names::icon::Coin));
  gc.goCoin = ui.label("GameOverCoins", &box,
                       {.anchor = {0.5f, 1}, .offset = {180, -720}, .size = {360, 90}}, "0",
                       {.size = 68, .color = colour::Gold});
  auto* gcp = &gc;
  ui.button("GameOverRestart", &box, {.anchor = {0.5f, 0}, .offset = {0, 290}, .size = {640, 140}},
            {.color = colour::Button,
             .caption = "PLAY AGAIN",
             .icon = p.icons.picture(names::icon::Restart)},
            [gcp] { gcp->isRestart(); });
  ui.button(
      "GameOverMenu", &box, {.anchor = {0.5f, 0}, .offset = {0, 120}, .size = {640, 140}},
      {.color = colour::ButtonAlt, .caption = "MENU", .icon = p.icons.picture(names::icon::Home)},
      [gcp] { gcp->isMainMenu(); });
  gc.GameOverPanel = over;
  over.setActive(false);
  // The score's share button, and the share sheet over everything else.
  addGameOverShare(ui, p.canvas, box, gc);
}

}  // namespace scenes
