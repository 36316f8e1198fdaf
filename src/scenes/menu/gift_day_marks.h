// Marks the day just paid on the gift panel's calendar when the panel pops up, and ticks the
// days before it in the series, the tick in place of the day's coin.
#pragma once

#include <array>

#include "flow/daily_gift.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace scenes {

class GiftDayMarks : public platform::Behaviour {
 public:
  platform::Handle<flow::DailyGift> gift;
  std::array<platform::Handle<platform::GameObject>, 5> days;
  std::array<platform::Handle<platform::GameObject>, 5> ticks;
  std::array<platform::Handle<platform::GameObject>, 5> coins;  // hidden under a day's tick

  void onEnable() override;
};

}  // namespace scenes
