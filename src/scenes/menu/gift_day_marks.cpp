#include "scenes/menu/gift_day_marks.h"

#include "scenes/ui/kit.h"

namespace scenes {

void GiftDayMarks::onEnable() {
  if (!gift) return;
  // After a payment the series stands on the next day: the one paid is the one before it.
  const int n = static_cast<int>(days.size());
  const int paid = ((gift->DaysCount - 1) % n + n) % n;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (days[k]) UiKit::tint(*days[k], i == paid ? colour::Orange : colour::Row);
    if (ticks[k]) ticks[k]->setActive(i < paid);
    if (coins[k]) coins[k]->setActive(i >= paid);
  }
}

}  // namespace scenes
