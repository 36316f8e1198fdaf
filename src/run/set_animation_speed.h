// Slows an animated prop's default clip, and stops the prop for good when the runner dies.
#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class ClipPlayer;
}

namespace run {

class SetAnimationSpeed : public platform::Behaviour {
 public:
  platform::ClipPlayer* _ani = nullptr;  // the clip player beside it, taken at the first frame
  float animSpeed = 0.5f;

  void onStart() override;
  void onTick() override;
};

}  // namespace run
