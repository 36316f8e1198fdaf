// Removes its effect object a set time after it first runs.
#pragma once

#include "platform/core/behaviour.h"

namespace run {

class DestroyEffect : public platform::Behaviour {
 public:
  float time = 0;  // seconds

  void onStart() override;
};

}  // namespace run
