// The runner's swipe detector: one press-and-drag of the primary pointer gives at most one
// direction, produced while the finger is still down.
#include <cmath>

#include "platform/core/engine.h"
#include "run/controller.h"

namespace run {

void Controller::detectSwipe() {
  const platform::Input& in = engine().input();
  if (iTouchStateFlag == 0 && in.pointerPressed()) {
    // From where the finger went down: a quick flick may be half done, or over, within the
    // frame that shows the press.
    fInitialX = in.pointerPressPosition().x;
    fInitialY = in.pointerPressPosition().y;
    sSwipeDirection = SwipeDirection::Null;
    iTouchStateFlag = 1;
  }
  if (iTouchStateFlag == 1) {
    fFinalX = in.pointerPosition().x;
    fFinalY = in.pointerPosition().y;
    sSwipeDirection = swipeDirection();
    if (sSwipeDirection != SwipeDirection::Null) {
      // Back to idle at once: only a new press starts tracking again.
      iTouchStateFlag = 2;
      iTouchStateFlag = 0;
      return;
    }
  }
  if (iTouchStateFlag == 2 || in.pointerReleased()) iTouchStateFlag = 0;
}

// Arrow keys and W, A, S, D stand in for swipes on a desktop; Space (a gamepad's A) jumps too.
void Controller::desktopKeys() {
  if (sSwipeDirection != SwipeDirection::Null) return;
  const platform::Input& in = engine().input();
  using platform::Key;
  if (in.keyPressed(Key::Up) || in.keyPressed(Key::W) || in.keyPressed(Key::Space))
    sSwipeDirection = SwipeDirection::Jump;
  else if (in.keyPressed(Key::Down) || in.keyPressed(Key::S))
    sSwipeDirection = SwipeDirection::Duck;
  else if (in.keyPressed(Key::Right) || in.keyPressed(Key::D))
    sSwipeDirection = SwipeDirection::Right;
  else if (in.keyPressed(Key::Left) || in.keyPressed(Key::A))
    sSwipeDirection = SwipeDirection::Left;
}

Controller::SwipeDirection Controller::swipeDirection() {
  inputX = fFinalX - fInitialX;
  inputY = fFinalY - fInitialY;
  // A vertical drag divides by zero on purpose: the slope is then infinite with inputY's sign.
  slope = inputY / inputX;
  fDistance = std::sqrt(inputX * inputX + inputY * inputY);

  // 72 pixels on a screen 1080 pixels wide.
  const float threshold = static_cast<float>(engine().input().screenWidth()) / fSensitivity;
  if (fDistance <= threshold) return SwipeDirection::Null;

  // Steeper than 45 degrees is a jump or a duck, flatter a lane change; exactly 45 is nothing.
  if ((inputX >= 0 && inputY > 0 && slope > 1) || (inputX <= 0 && inputY > 0 && slope < -1))
    return SwipeDirection::Jump;
  if (inputX > 0 &&
      ((inputY >= 0 && slope >= 0 && slope < 1) || (inputY <= 0 && slope > -1 && slope <= 0)))
    return SwipeDirection::Right;
  if (inputX < 0 &&
      ((inputY >= 0 && slope > -1 && slope <= 0) || (inputY <= 0 && slope >= 0 && slope < 1)))
    return SwipeDirection::Left;
  if ((inputX >= 0 && inputY < 0 && slope < -1) || (inputX <= 0 && inputY < 0 && slope > 1))
    return SwipeDirection::Duck;
  return SwipeDirection::Null;
}

}  // namespace run
