#include "scenes/ui/bar_follow.h"

#include <algorithm>

namespace scenes {

// A window opened again shows the bar as it stands, not a fill from where it was left.
void BarFollow::onEnable() { placed_ = false; }

void BarFollow::onLateTick() {
  if (!target || !shown) return;
  const float want = target->fillAmount();
  if (!placed_) {
    shown->setFillAmount(want);
    placed_ = true;
    return;
  }
  // On real time: the menu may run with the game's clock stopped.
  const float step = kRate * time().unscaledDeltaTime();
  const float now = shown->fillAmount();
  shown->setFillAmount(now < want ? std::min(want, now + step) : std::max(want, now - step));
}

}  // namespace scenes
