/*
 * Builds the house ad's canvas once: an opaque panel with the advertising card, and a top bar with
 * a badge, a countdown and a close button. The HouseAdPanel on the canvas gets handles to the
 * panel and the countdown and drives both from then on. The card is fixed decoration that nothing
 * updates after the build.
 */
#include "scenes/hud/house_ad_builder.h"

#include "names/icons.h"
#include "scenes/hud/house_ad_panel.h"
#include "scenes/ui/kit.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::TextAlign;
using platform::UiRect;
using platform::Vec2;

namespace {

const Color kBackdrop{0.07f, 0.04f, 0.16f, 1};
const Color kCard{0.36f, 0.2f, 0.7f, 1};
const Vec2 kCardSize{940, 1380};

// The ad itself: the game's own upgrades, as a studio advertises in its games.
void card(const UiKit& ui, GameObject& panel) {
  auto& card = ui.rounded("HouseAdCard", &panel, {.offset = {0, -40}, .size = kCardSize},
                          colour::WindowRim, 80);
  ui.roundedFill("HouseAdCardInner", &card, kCardSize, kCard, 70, 14);
  ui.shadowLabel("HouseAdTitle", &card,
                 {.anchor = {0.5f, 1}, .offset = {0, -150}, .size = {860, 170}}, "POWER UP!",
                 {.size = 150, .color = colour::Gold});
  // The glow and the potato share a centre. The glow is made first to lie beneath, and at 560
  // against 400 it reaches 80 units past the potato on each side.
  ui.icon("HouseAdGlow", &card, {.anchor = {0.5f, 1}, .offset = {0, -520}, .size = {560, 560}},
          ui.picture(names::icon::Glow));
  ui.icon("HouseAdPotato", &card, {.anchor = {0.5f, 1}, .offset = {0, -520}, .size = {400, 400}},
          ui.picture(names::icon::Potato));

  // The four upgrades on a row of tiles.
  const std::string_view upgrades[] = {names::icon::Magnet, names::icon::Fly, names::icon::Bots,
                                       names::icon::Star};
  for (int i = 0; i < 4; ++i) {
    // The centres fall at -315, -105, 105 and 315. Tiles 180 wide at a step of 210 leave gaps of
    // 30, and the row takes 810 of the card's 940.
    const float x = -315.0f + 210.0f * static_cast<float>(i);
    // The icon's name goes into the object's name, which keeps the four tiles apart.
    const std::string name = "HouseAdTile" + std::string(upgrades[i]);
    auto& tile =
        ui.rounded(name, &card, {.anchor = {0.5f, 1}, .offset = {x, -900}, .size = {180, 180}},
                   colour::Row, 40);
    ui.icon(name + "Icon", &tile, {.size = {140, 140}}, ui.picture(upgrades[i]));
  }
  ui.shadowLabel("HouseAdLine", &card,
                 {.anchor = {0.5f, 0}, .offset = {0, 300}, .size = {880, 170}},
                 "UPGRADE MAGNET, CARPET,\nBOOTS AND DOUBLE COINS", {.size = 58});
  ui.label("HouseAdMore", &card, {.anchor = {0.5f, 0}, .offset = {0, 150}, .size = {880, 90}},
           "IN THE MENU - AND RUN FARTHER", {.size = 50, .color = colour::Gold});
}

}  // namespace

void buildHouseAd(platform::Engine& e, const WorldKitPtr& kit) {
  const UiKit ui(e, kit->icons);
  auto& canvas = ui.canvas("HouseAd");
  // The behaviour lives on the canvas because its onTick is what switches the panel on: the canvas
  // stays active while the panel is hidden.
  auto& view = canvas.addComponent<HouseAdPanel>();

  // Full screen and opaque, as a phone's ads are; it keeps every press from the game beneath.
  auto& panel = ui.fill("HouseAdPanel", &canvas, kBackdrop, true);
  card(ui, panel);

  // The top bar: what this is, how long it stays, and the way out.
  auto& badge =
      ui.rounded("HouseAdBadge", &panel,
                 {.anchor = {0, 1}, .offset = {110, -95}, .size = {130, 70}}, colour::Gold, 20);
  ui.label("HouseAdBadgeText", &badge, {.size = {130, 70}}, "AD",
           {.size = 48, .color = colour::Ink});
  // A placeholder: countdownText(0) reads "CLOSES IN 1" until the first tick with an ad shown
  // writes the real time.
  view.countdown = ui.shadowLabel(
      "HouseAdCountdown", &panel, {.anchor = {1, 1}, .offset = {-390, -95}, .size = {420, 80}},
      HouseAdPanel::countdownText(0), {.size = 48, .align = TextAlign::MiddleRight});
  auto* viewPtr = &view;
  ui.bigButton("HouseAdClose", &panel, {.anchor = {1, 1}, .offset = {-95, -95}, .size = {130, 130}},
               {.color = colour::Red, .icon = ui.picture(names::icon::Close)},
               [viewPtr] { viewPtr->close(); });

  // HouseAdPanel skips an unset panel, so no ad can appear before this handle is filled.
  view.panel = panel;
  panel.setActive(false);
}

}  // namespace scenes
