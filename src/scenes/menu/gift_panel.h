// The daily gift's panel: a card that pops up over the menu with the gift box, the five days of
// the series and the gift text.
#pragma once

#include "flow/daily_gift.h"
#include "platform/core/engine.h"
#include "scenes/ui/kit.h"

namespace scenes {

// Builds the panel (hidden) under `parent` and a DailyGift wired to it on `parent`.
flow::DailyGift& buildGiftPanel(const UiKit& kit, platform::GameObject& parent);

}  // namespace scenes
