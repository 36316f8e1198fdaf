// The panels of a run under way: the top bar, the power-up list and the info window.
#include "flow/game_controll.h"
#include "names/icons.h"
#include "scenes/hud/parts.h"
#include "scenes/ui/layout.h"
#include "scenes/world/ghost_rig.h"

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
  auto& safe = ui.safeArea("RunSafeArea", &run);
  auto& bar = ui.element(
      "TopBar", &safe,
      {.anchor = {0.5f, 1}, .offset = {0, -20}, .size = {1040, 230}, .pivot = {0.5f, 1}});
  // The run's coins and the potatoes in pills on the left, as the menu shows its totals.
  gc.coine = ui.pill("CoinPill", &bar, {.anchor = {0, 1}, .offset = {200, -70}, .size = {300, 100}},
                     p.icons.picture(names::icon::Coin), "0",
                     {.iconName = "CoinIcon", .textName = "CoinText", .numberRoom = 6})
                 .text;
  gc.potatoCount =
      ui.pill("PotatoPill", &bar, {.anchor = {0, 1}, .offset = {180, -182}, .size = {260, 84}},
              p.icons.picture(names::icon::Potato), "0",
              {.iconName = "PotatoIcon",
               .textName = "PotatoText",
               .textColor = colour::White,
               .numberRoom = 4})
          .text;
  // The score on a dark plate, readable over a white sky and the night alike.
  auto& plate = ui.rounded("DistancePlate", &bar,
                           {.anchor = {0.5f, 1}, .offset = {92, -70}, .size = {440, 112}},
                           Color{0.05f, 0.04f, 0.12f, 0.62f}, 56);
  gc.distance = ui.shadowLabel("DistanceText", &plate, {.size = {420, 112}}, "00000000",
                               {.size = 84, .numberRoom = 10});
  // A race's gap to the ghost under the score; the race shows it.
  const Pill gap =
      ui.pill("RaceGapPill", &bar, {.anchor = {0.5f, 1}, .offset = {92, -182}, .size = {300, 84}},
              p.icons.picture(names::icon::Ghost), "+0 m",
              {.iconName = "RaceGapIcon", .textName = "RaceGapText", .textColor = colour::Green});
  p.race.gapPill = *gap.root;
  p.race.gap = *gap.text;
  gap.root->setActive(false);
  // Its click is set once the pause panel exists: the panel comes later, to draw over the bar.
  return ui.bigButton("PauseButton", &bar,
                      {.anchor = {1, 1}, .offset = {-80, -78}, .size = {136, 136}},
                      {.color = colour::Blue, .icon = p.icons.picture(names::icon::Pause)}, [] {});
}

GameObject& buildPowerPanel(const HudParts& p) {
  auto& safe = p.ui.safeArea("PowerSafeArea", &p.canvas);
  auto& power = p.ui.element("PowerPanel", &safe,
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
  const platform::Vec2 size{920, 270};
  w.root = &ui.rounded("InfoWindow", &p.canvas,
                       {.anchor = {0.5f, 1}, .offset = {0, -300}, .size = size, .pivot = {0.5f, 1}},
                       colour::WindowRim, 60);
  ui.roundedFill("InfoWindowInner", w.root, size, colour::Window, 52, 10);
  ui.rounded("InfoBadge", w.root, {.anchor = {0, 0.5f}, .offset = {140, 0}, .size = {200, 200}},
             shaded(colour::Window, 0.7f), 100);
  w.image =
      &ui.icon("InfoImage", w.root, {.anchor = {0, 0.5f}, .offset = {140, 0}, .size = {170, 170}},
               p.icons.own(names::icon::GoldPack));
  w.text = &ui.label("InfoText", w.root, {.offset = {115, 0}, .size = {640, 230}}, "",
                     {.size = 52, .color = colour::White});
  w.root->setActive(false);
  return w;
}

}  // namespace scenes
