// The reveal volume: coins entering it start their clip; items of paid missions vanish.
#pragma once

#include "platform/core/behaviour.h"

namespace pickups {

class CoinRotation : public platform::Behaviour {
 public:
  void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace pickups
