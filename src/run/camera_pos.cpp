#include "run/camera_pos.h"

#include <algorithm>

#include "names/tags.h"
#include "platform/core/engine.h"
#include "run/run_state.h"

namespace run {

void CameraPos::onStart() {
  engine().time().setVSyncCount(0);
  target = engine().findWithTag(names::tag::Player);
}

void CameraPos::onTick() {
  if (engine().time().targetFrameRate() != FPSLimit) engine().time().setTargetFrameRate(FPSLimit);
}

// After every frame tick, so the runner has already moved this frame.
void CameraPos::onLateTick() {
  if (runState(engine()).pause || !target) return;
  const float dt = time().deltaTime();
  follow(dt);
  tilt(dt);
}

void CameraPos::follow(float dt) {
  const platform::Vec3 runner = target->transform().position();
  posCamera.x = platform::lerp(posCamera.x, runner.x, dt * 4);
  posCamera.y = platform::lerp(posCamera.y, std::max(runner.y, lowestY) + startPos.y, dt * 3);
  // A factor of 10 clamps to 1: the distance behind is exact.
  posCamera.z = platform::lerp(posCamera.z, runner.z + startPos.z, 10);
  transform().setPosition(posCamera);
}

void CameraPos::tilt(float dt) {
  const platform::Vec3 euler = transform().eulerAngles();
  angleCam.x = angle;
  angleCam.y = platform::lerp(angleCam.y, 0, dt);
  angleCam.z = euler.z;
  transform().setEulerAngles(platform::lerp(euler, angleCam, dt * 2));
}

}  // namespace run
