#include "run/char_rotate.h"

#include <cmath>

#include "platform/core/engine.h"

namespace run {

// Degrees per frame, not per second: the turn rate follows the frame rate.
constexpr float kTurnPerFrame = 3.0f;

void CharRotate::onTick() {
  turn();
  // A finger drives the pointer too: the pointer alone counts only while no finger is down.
  if (engine().input().touches().empty())
    readMouse();
  else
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

// The same drag as a touch's: the press is where it began, the first sideways movement with the
// button down fixes the sense, letting go ends it (also a press cut off by the focus going).
void CharRotate::readMouse() {
  const platform::Input& in = engine().input();
  if (in.pointerPressed()) {
    initialTouch = platform::Touch{};
    initialTouch.position = in.pointerPressPosition();
    mouseDrag_ = true;
  }
  if (!mouseDrag_) return;
  if (in.pointerHeld() && !hasSwiped) {
    deltaX = initialTouch.position.x - in.pointerPosition().x;
    distance = std::fabs(deltaX);
    if (distance != 0) hasSwiped = true;
  }
  if (!in.pointerHeld()) {
    initialTouch = platform::Touch{};
    hasSwiped = false;
    mouseDrag_ = false;
  }
}

}  // namespace run
