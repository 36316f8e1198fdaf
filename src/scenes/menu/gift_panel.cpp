/*
 * Lays out the daily gift card and wires it to the gift's logic. The builder puts the marks
 * component on the panel first, lets days() fill it with one tile, tick and coin per day, and adds
 * the gift component to the parent last. The two sides are then linked: the gift knows its text
 * and panel, and the marks know the gift.
 */
#include "scenes/menu/gift_panel.h"

#include <array>
#include <string>

#include "names/icons.h"
#include "scenes/menu/gift_day_marks.h"

namespace scenes {

using platform::GameObject;
using platform::Vec2;

namespace {

// Display text only: nothing here pays these amounts. The length of the table also sets how many
// tiles days() makes and how many slots of the marks it fills.
constexpr std::array<const char*, 5> kDayGold = {"300", "900", "1500", "2000", "5000"};
const Vec2 kCard{960, 640};

void days(const UiKit& kit, GameObject& card, GiftDayMarks& marks) {
  constexpr float pitch = 176;
  for (std::size_t i = 0; i < kDayGold.size(); ++i) {
    const std::string name = "GiftDay" + std::to_string(i + 1);
    // The 2 is the middle index of five days, so the row is centred: day 1 sits at -352, day 3 at
    // 0, day 5 at 352. Tiles 160 wide on a pitch of 176 leave gaps of 16.
    const float x = (static_cast<float>(i) - 2) * pitch;
    auto& day = kit.rounded(name, &card, {.offset = {x, -20}, .size = {160, 200}}, colour::Row, 30);
    kit.shadowLabel(name + "Title", &day,
                    {.anchor = {0.5f, 1}, .offset = {0, -32}, .size = {150, 50}},
                    "DAY " + std::to_string(i + 1), {.size = 36});
    auto& coin = kit.icon(name + "Coin", &day, {.offset = {0, -4}, .size = {62, 62}},
                          kit.picture(names::icon::Coin));
    kit.label(name + "Gold", &day, {.anchor = {0.5f, 0}, .offset = {0, 34}, .size = {150, 50}},
              kDayGold[i], {.size = 38, .color = colour::Gold});
    // A day collected shows its tick where its coin was, clear of the day's title.
    auto& tick = kit.icon(name + "Tick", &day, {.offset = {0, -4}, .size = {72, 72}},
                          kit.picture(names::icon::Tick));
    // Hidden at first because it shares the coin's offset and would cover it.
    tick.gameObject().setActive(false);
    marks.days[i] = day;
    marks.ticks[i] = tick.gameObject();
    marks.coins[i] = coin.gameObject();
  }
}

}  // namespace

flow::DailyGift& buildGiftPanel(const UiKit& kit, GameObject& parent) {
  auto& panel = kit.element("GiftPanel", &parent, {.offset = {0, 160}, .size = kCard});
  auto& card = kit.rounded("GiftCard", &panel, {.size = kCard}, colour::WindowRim, 64);
  kit.roundedFill("GiftCardInner", &card, kCard, colour::Window, 56, 12);
  kit.ribbon("GiftRibbon", &card,
             {.anchor = {0.5f, 1}, .offset = {0, 60}, .size = {620, 140}, .pivot = {0.5f, 1}},
             colour::Orange, "DAILY GIFT", "GiftTitle");
  kit.icon("GiftBox", &card, {.anchor = {0.5f, 1}, .offset = {0, -150}, .size = {150, 150}},
           kit.picture(names::icon::GiftBox));
  auto& marks = panel.addComponent<GiftDayMarks>();
  days(kit, card, marks);
  auto& text = kit.shadowLabel("GiftText", &card,
                               {.anchor = {0.5f, 0}, .offset = {0, 70}, .size = {900, 80}}, "",
                               {.size = 50, .color = colour::Gold});

  // Sits on the parent and not on the panel, so switching the panel off leaves the gift's own
  // object active.
  auto& gift = parent.addComponent<flow::DailyGift>();
  gift.giftText = text;
  gift.giftProgress = panel;
  marks.gift = gift;
  return gift;
}

}  // namespace scenes
