// Turns the scene's sky slowly with the game clock.
#pragma once

#include "platform/core/behaviour.h"

namespace track {

class SkyBoxRot : public platform::Behaviour {
 public:
  // Kept for the scenes that set it; the turn follows the clock alone.
  float rotationspeed = 1.2f;

  void onTick() override;
};

}  // namespace track
