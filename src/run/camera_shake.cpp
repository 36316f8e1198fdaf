/*
 * Shake fills in the shared state and onTick plays it out, moving the object by a random offset
 * that fades to nothing as percentComplete reaches 1. Every offset is added to the stored
 * originalPosition, not to the last shaken one, so they don't add up.
 */
#include "run/camera_shake.h"

#include "platform/core/engine.h"
#include "run/run_random.h"
#include "run/run_state.h"

namespace run {

CameraShake::Shared& CameraShake::shared(platform::Engine& engine) {
  return engine.globals().get<Shared>();
}

void CameraShake::Shake(platform::Engine& engine, float time, float power, ShakeMode mode) {
  Shared& s = shared(engine);
  // A shake started while another runs keeps the first one's starting position.
  if (s.percentComplete == 1 && s._transform)
    s.originalPosition = s._transform->transform().localPosition();
  s._mode = mode;
  s._elapsed = 0;
  s._time = time;
  s._power = power;
}

void CameraShake::Shake(platform::Engine& engine, float time, float power) {
  Shake(engine, time, power, ShakeMode::XYZ);
}

void CameraShake::onStart() {
  Shared& s = shared(engine());
  // Marks the shaker as idle, so the first Shake takes originalPosition; the default of 0 would
  // read as a shake under way.
  s.percentComplete = 1;
  s._transform = gameObject();
}

void CameraShake::onTick() {
  Shared& s = shared(engine());
  if (s._time <= s._elapsed) return;
  const RunState& rs = runState(engine());
  // Frozen, not ended: the shake resumes when these clear.
  if (rs.iDie || rs.pause || rs.iFly || rs.iPlane) return;
  s._elapsed += time().deltaTime();
  s.percentComplete = platform::clamp01(s._elapsed / s._time);
  // With power 0.07 and time 2, the offset is at most 0.0525 after 0.5 s; the last tick's factor
  // is 0, which puts the object back exactly.
  const platform::Vec3 offset =
      runRandom(engine()).effects.insideUnitSphere() * s._power * (1 - s.percentComplete);
  if (s._transform)
    s._transform->transform().setLocalPosition(s.originalPosition + masked(offset, s._mode));
}

platform::Vec3 CameraShake::masked(platform::Vec3 o, ShakeMode mode) {
  switch (mode) {
    case ShakeMode::ONLY_X:
      return {o.x, 0, 0};
    case ShakeMode::ONLY_Y:
      return {0, o.y, 0};
    case ShakeMode::ONLY_Z:
      return {0, 0, o.z};
    case ShakeMode::XY:
      return {o.x, o.y, 0};
    case ShakeMode::XZ:
      return {o.x, 0, o.z};
    case ShakeMode::XYZ:
      return o;
  }
  return o;
}

}  // namespace run
