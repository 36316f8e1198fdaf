#include "scenes/hud/star_pop.h"

#include <cmath>

namespace scenes {

void StarPop::onEnable() {
  elapsed_ = 0;
  if (face) face->size = platform::Vec2(0);
}

float StarPop::scale() const {
  const float t = platform::clamp01((elapsed_ - delay) / kSeconds);
  if (t <= 0) return 0;
  // Ease out with an overshoot of about a fifth.
  constexpr float c = 2.2f;
  const float u = t - 1;
  return 1 + (c + 1) * u * u * u + c * u * u;
}

void StarPop::onLateTick() {
  elapsed_ += time().unscaledDeltaTime();
  if (face) face->size = size * scale();
}

}  // namespace scenes
