// The obstacle-clearing volume: in the shield phase it hides every obstacle that stays inside.
#pragma once

#include "platform/core/behaviour.h"

namespace track {

class ignoreColl : public platform::Behaviour {
 public:
  void onTriggerStay(platform::Collider& other) override;
};

}  // namespace track
