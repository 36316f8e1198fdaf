// A big button's pressed look: while the pointer holds the button (or a key presses it), its face
// sinks onto the lip below it.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace scenes {

class PressLook : public platform::Behaviour {
 public:
  PressLook(platform::UiRect* face, float sink) : face(face), sink(sink) {}

  platform::Handle<platform::UiRect> face;
  float sink = 0;  // canvas units
  // Frames left of a press made without the pointer (keyboard, gamepad), so it shows too.
  int keyPressFrames = 0;

  void onLateTick() override;
};

}  // namespace scenes
