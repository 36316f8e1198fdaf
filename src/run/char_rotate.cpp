#include "run/char_rotate.h"

#include <cmath>

#include "platform/engine.h"

namespace run {

// Degrees per frame, not per second: the turn rate follows the frame rate.
constexpr float kTurnPerFrame = 3.0f;

void CharRotate::onTick() {
  turn();
  readTouches();
}

void CharRotate::turn() {
  if (!hasSwiped || !Player) return;
  if (deltaX > 0)
    Player->transform().rotate({0, kTurnPerFrame, 0});
  else if (deltaX < 0)
    Player->transform().rotate({0, -kTurnPerFrame, 0});
}

void CharRotate::readTouches() {
  for (const platform::Touch& touch : engine().input().touches()) {
    if (touch.phase == platform::TouchPhase::Began) {
      initialTouch = touch;
    } else if (touch.phase == platform::TouchPhase::Moved && !hasSwiped) {
      // The sense of the turn is fixed by the first movement of the drag.
      deltaX = initialTouch.position.x - touch.position.x;
      distance = std::fabs(deltaX);
      if (distance != 0) hasSwiped = true;
    } else if (touch.phase == platform::TouchPhase::Ended) {
      initialTouch = platform::Touch{};
      hasSwiped = false;
    }
  }
}

}  // namespace run
