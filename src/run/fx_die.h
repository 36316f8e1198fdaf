// Spins an effect object about its own axes.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/mathx.h"

namespace run {

class FX_Die : public platform::Behaviour {
 public:
  platform::Vec3 rotation{0};  // degrees per second about x, y and z

  void onTick() override;
};

}  // namespace run
