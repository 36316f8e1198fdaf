// Keeps the camera behind and above the runner: lagging sideways and in height, exactly
// startPos.z behind, easing to a fixed downward tilt. A runner that falls off the track is
// followed down only as far as the track's floor: past it there is nothing to see.
#pragma once

#include <limits>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/mathx.h"

namespace run {

class CameraPos : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> target;
  platform::Vec3 startPos{0, 2.6f, -5};
  float angle = 20;
  platform::Vec3 posCamera{0};
  platform::Vec3 angleCam{0};
  int FPSLimit = 60;
  // The lowest runner height the camera follows (the floor's, set by the scene); by default
  // there is none.
  float lowestY = std::numeric_limits<float>::lowest();

  void onStart() override;
  void onTick() override;
  void onLateTick() override;

 private:
  void follow(float dt);
  void tilt(float dt);
};

}  // namespace run
