// The magnet volume: while the magnet runs, pulls the coins inside it to the absorb point,
// shrinking them on the way, so that the runner's own trigger collects them.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace pickups {

class Magnet : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> magnetAbsorbPos;
  // The pull is on; every running pull routine stops at its next step once it is cleared.
  bool isLoop = false;
  platform::Handle<platform::Collider> b;  // the coin whose trigger-stay came last

  void onTriggerStay(platform::Collider& other) override;

  // One pull step per frame on the current target, until it is near or gone.
  platform::Routine Com();
};

}  // namespace pickups
