// Keeps a label showing the stored coin total, rewritten only when the total changes: the shop,
// the daily gift, the missions list and the reward all pay or spend while the menu is up.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace scenes {

class CoinTotalLabel : public platform::Behaviour {
 public:
  platform::Handle<platform::Text> label;

  void onEnable() override { shown_ = kNone; }
  void onTick() override;

 private:
  static constexpr long long kNone = -1LL << 40;
  long long shown_ = kNone;
};

}  // namespace scenes
