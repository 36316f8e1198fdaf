// Shakes the object it sits on for a while, along chosen axes. One shake runs at a time for the
// whole program: its state lives in the engine's globals, and Shake is called on the class.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/mathx.h"

namespace platform {
class Engine;
}

namespace run {

class CameraShake : public platform::Behaviour {
 public:
  enum class ShakeMode : int { ONLY_X = 0, ONLY_Y = 1, ONLY_Z = 2, XY = 3, XZ = 4, XYZ = 5 };

  // The class-wide fields.
  struct Shared {
    platform::Handle<platform::GameObject> _transform;
    float _elapsed = 0;
    float _time = 0;
    float _power = 0;
    float percentComplete = 0;
    ShakeMode _mode = ShakeMode::ONLY_X;
    platform::Vec3 originalPosition{0};
  };
  static Shared& shared(platform::Engine& engine);

  static void Shake(platform::Engine& engine, float time, float power, ShakeMode mode);
  static void Shake(platform::Engine& engine, float time, float power);

  void onStart() override;
  void onTick() override;

 private:
  static platform::Vec3 masked(platform::Vec3 offset, ShakeMode mode);
};

}  // namespace run
