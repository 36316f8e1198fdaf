#include "scenes/menu/gift_panel.h"

#include <array>
#include <string>

#include "scenes/menu/gift_day_marks.h"

namespace scenes {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr std::array<const char*, 5> kDayGold = {"300", "900", "1500", "2000", "5000"};
const Vec2 kCard{960, 640};

void days(const UiKit& kit, GameObject& card, GiftDayMarks& marks) {
  constexpr float pitch = 176;
  for (std::size_t i = 0; i < kDayGold.size(); ++i) {
    const std::string name = "GiftDay" + std::to_string(i + 1);
    const float x = (static_cast<float>(i) - 2) * pitch;
    auto& day = kit.rounded(name, &card, {0.5f, 0.5f}, {x, -20}, {160, 200}, colour::Row, 30);
    kit.shadowLabel(name + "Title", &day, {0.5f, 1}, {0, -32}, {150, 50},
                    "DAY " + std::to_string(i + 1), 36);
    kit.icon(name + "Coin", &day, {0.5f, 0.5f}, {0, -4}, 62, kit.picture("Coin"));
    kit.label(name + "Gold", &day, {0.5f, 0}, {0, 34}, {150, 50}, kDayGold[i], 38,
              platform::TextAlign::MiddleCenter, colour::Gold);
    auto& tick = kit.icon(name + "Tick", &day, {1, 1}, {-14, -14}, 56, kit.picture("Tick"));
    tick.gameObject().setActive(false);
    marks.days[i] = day;
    marks.ticks[i] = tick.gameObject();
  }
}

}  // namespace

flow::DailyGift& buildGiftPanel(const UiKit& kit, GameObject& parent) {
  auto& panel = kit.element("GiftPanel", &parent, {0.5f, 0.5f}, {0, 160}, kCard);
  auto& card = kit.rounded("GiftCard", &panel, {0.5f, 0.5f}, {0, 0}, kCard, colour::WindowRim, 64);
  kit.roundedFill("GiftCardInner", &card, kCard, colour::Window, 56, 12);
  auto& ribbon = kit.rounded("GiftRibbon", &card, {0.5f, 1}, {0, 56}, {600, 130}, colour::Orange,
                             50, {0.5f, 1});
  kit.shadowLabel("GiftTitle", &ribbon, {0.5f, 0.5f}, {0, 0}, {580, 120}, "DAILY GIFT", 72);
  kit.icon("GiftBox", &card, {0.5f, 1}, {0, -150}, 150, kit.picture("GiftBox"));
  auto& marks = panel.addComponent<GiftDayMarks>();
  days(kit, card, marks);
  auto& text = kit.shadowLabel("GiftText", &card, {0.5f, 0}, {0, 70}, {900, 80}, "", 50,
                               platform::TextAlign::MiddleCenter, colour::Gold);

  auto& gift = parent.addComponent<flow::DailyGift>();
  gift.giftText = text;
  gift.giftProgress = panel;
  marks.gift = gift;
  return gift;
}

}  // namespace scenes
