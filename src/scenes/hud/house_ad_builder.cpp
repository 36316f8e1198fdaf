#include "scenes/hud/house_ad_builder.h"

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
  auto& card =
      ui.rounded("HouseAdCard", &panel, {0.5f, 0.5f}, {0, -40}, kCardSize, colour::WindowRim, 80);
  ui.roundedFill("HouseAdCardInner", &card, kCardSize, kCard, 70, 14);
  ui.shadowLabel("HouseAdTitle", &card, {0.5f, 1}, {0, -150}, {860, 170}, "POWER UP!", 150,
                 TextAlign::MiddleCenter, colour::Gold);
  ui.icon("HouseAdGlow", &card, {0.5f, 1}, {0, -520}, 560, ui.picture("Glow"));
  ui.icon("HouseAdPotato", &card, {0.5f, 1}, {0, -520}, 400, ui.picture("Potato"));

  // The four upgrades on a row of tiles.
  const char* upgrades[] = {"Magnet", "Fly", "Bots", "Star"};
  for (int i = 0; i < 4; ++i) {
    const float x = -315.0f + 210.0f * static_cast<float>(i);
    const std::string name = std::string("HouseAdTile") + upgrades[i];
    auto& tile = ui.rounded(name, &card, {0.5f, 1}, {x, -900}, {180, 180}, colour::Row, 40);
    ui.icon(name + "Icon", &tile, {0.5f, 0.5f}, {0, 0}, 140, ui.picture(upgrades[i]));
  }
  ui.shadowLabel("HouseAdLine", &card, {0.5f, 0}, {0, 300}, {880, 170},
                 "UPGRADE MAGNET, CARPET,\nBOOTS AND DOUBLE COINS", 58);
  ui.label("HouseAdMore", &card, {0.5f, 0}, {0, 150}, {880, 90}, "IN THE MENU - AND RUN FARTHER",
           50, TextAlign::MiddleCenter, colour::Gold);
}

}  // namespace

void buildHouseAd(platform::Engine& e, const WorldKitPtr& kit) {
  const UiKit ui(e, kit->icons);
  auto& canvas = e.createObject("HouseAd");
  canvas.addComponent<UiRect>(Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  auto& view = canvas.addComponent<HouseAdPanel>();

  // Full screen and opaque, as a phone's ads are; it keeps every press from the game beneath.
  auto& panel = ui.fill("HouseAdPanel", &canvas, kBackdrop, true);
  card(ui, panel);

  // The top bar: what this is, how long it stays, and the way out.
  auto& badge = ui.rounded("HouseAdBadge", &panel, {0, 1}, {110, -95}, {130, 70}, colour::Gold, 20);
  ui.label("HouseAdBadgeText", &badge, {0.5f, 0.5f}, {0, 0}, {130, 70}, "AD", 48,
           TextAlign::MiddleCenter, colour::Ink);
  view.countdown = ui.shadowLabel("HouseAdCountdown", &panel, {1, 1}, {-390, -95}, {420, 80},
                                  HouseAdPanel::countdownText(0), 48, TextAlign::MiddleRight);
  auto* viewPtr = &view;
  ui.bigButton(
      "HouseAdClose", &panel, {1, 1}, {-95, -95}, {130, 130}, colour::Red, "",
      [viewPtr] { viewPtr->close(); }, ui.picture("Close"));

  view.panel = panel;
  panel.setActive(false);
}

}  // namespace scenes
