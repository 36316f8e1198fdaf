// The panels of a run under way: the top bar, the power-up list and the info window.
#include "flow/game_controll.h"
#include "names/icons.h"
#include "scenes/hud/parts.h"
#include "scenes/ui/layout.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::TextAlign;

GameObject& buildTopBar(const HudParts& p) {
  const UiKit& ui = p.ui;
  flow::GameControll& gc = p.gc;
  auto& run = ui.fill("RunPanel", &p.canvas, Color{0, 0, 0, 0}, false);
  gc.MainMenuPanel = run;
  auto& bar = ui.element(
      "TopBar", &run,
      {.anchor = {0.5f, 1}, .offset = {0, -20}, .size = {1040, 230}, .pivot = {0.5f, 1}});
  bar.addComponent<Image>(std::nullopt, Color{0, 0, 0, 0.28f});
  ui.icon("CoinIcon", &bar, {.anchor = {0, 1}, .offset = {70, -60}, .size = {80, 80}},
          p.icons.picture(names::icon::Coin));
  gc.coine = ui.label("CoinText", &bar, {.anchor = {0, 1}, .offset = {250, -60}, .size = {260, 90}},
                      "0", {.size = 72, .align = TextAlign::MiddleLeft, .color = colour::Gold});
  ui.icon("PotatoIcon", &bar, {.anchor = {0, 1}, .offset = {70, -165}, .size = {76, 76}},
          p.icons.picture(names::icon::Potato));
  gc.potatoCount =
      ui.label("PotatoText", &bar, {.anchor = {0, 1}, .offset = {250, -165}, .size = {260, 90}},
               "0", {.size = 64, .align = TextAlign::MiddleLeft});
  gc.distance = ui.label("DistanceText", &bar,
                         {.anchor = {0.5f, 1}, .offset = {130, -75}, .size = {520, 110}},
                         "00000000", {.size = 88});
  // Its click is set once the pause panel exists: the panel comes later, to draw over the bar.
  return ui.button(
      "PauseButton", &bar, {.anchor = {1, 1}, .offset = {-85, -95}, .size = {130, 130}},
      {.color = Color{0.15f, 0.2f, 0.35f, 0.9f}, .icon = p.icons.picture(names::icon::Pause)},
      [] {});
}

GameObject& buildPowerPanel(const HudParts& p) {
  auto& power = p.ui.element("PowerPanel", &p.canvas,
                             {.anchor = {0, 0.5f}, .offset = {110, 200}, .size = {160, 700}});
  p.gc.powerPanel = power;
  auto& list = p.ui.element("PowerList", &power,
                            {.anchor = {0.5f, 1}, .size = {150, 700}, .pivot = {0.5f, 1}});
  list.addComponent<VerticalList>();
  return list;
}

InfoWindow buildInfoWindow(const HudParts& p) {
  const UiKit& ui = p.ui;
  InfoWindow w;
  w.root = &ui.element(
      "InfoWindow", &p.canvas,
      {.anchor = {0.5f, 1}, .offset = {0, -330}, .size = {900, 260}, .pivot = {0.5f, 1}});
  w.root->addComponent<Image>(std::nullopt, colour::Panel);
  w.image =
      &ui.icon("InfoImage", w.root, {.anchor = {0, 0.5f}, .offset = {140, 0}, .size = {180, 180}},
               p.icons.own(names::icon::GoldPack));
  w.text =
      &ui.label("InfoText", w.root, {.offset = {110, 0}, .size = {640, 220}}, "", {.size = 54});
  w.root->setActive(false);
  return w;
}

}  // namespace scenes
