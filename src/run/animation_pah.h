// Restarts a state animator when its scene starts.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace run {

class AnimationPah : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> anim;

  void onStart() override;
};

}  // namespace run
