/*
 * Sets the face's whole offset afresh each late tick, from the button's held state or the
 * key-press countdown.
 */
#include "scenes/ui/press.h"

namespace scenes {

void PressLook::onLateTick() {
  if (!face) return;
  const auto* button = gameObject().getComponent<platform::Button>();
  bool down = button && button->held();
  if (keyPressFrames > 0) {
    --keyPressFrames;
    down = true;
  }
  face->offset = {0, down ? -sink : 0.0f};
}

}  // namespace scenes
