// Colours a toggle button by the icon it shows: its own colour while on, grey while off.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/mathx.h"

namespace scenes {

class ToggleLook : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> onIcon;
  platform::Color onColour{};

  void onLateTick() override;

 private:
  int shown_ = -1;  // the state last drawn: 1 on, 0 off
};

}  // namespace scenes
