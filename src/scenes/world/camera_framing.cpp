#include "scenes/world/camera_framing.h"

#include <cmath>

#include "platform/core/engine.h"

namespace scenes {

CameraFraming::Lens CameraFraming::lensFor(float aspect, float fov, float referenceAspect,
                                           bool keepBottom) {
  if (!(aspect > 0) || aspect >= referenceAspect) return {fov, platform::Vec2(0)};
  // In tangents of the view angle: the reference's half height and half width.
  const float halfHeight0 = std::tan(glm::radians(fov) * 0.5f);
  const float halfWidth = halfHeight0 * referenceAspect;
  const float halfHeight = halfWidth / aspect;
  // The bottom edge stays at -halfHeight0: the middle of the taller view lies above the axis.
  const float centre = keepBottom ? halfHeight - halfHeight0 : 0;
  return {glm::degrees(2 * std::atan(halfHeight)), {0, centre / (2 * halfHeight)}};
}

void CameraFraming::onStart() { frame(); }
void CameraFraming::onLateTick() { frame(); }

// Every frame: a window can change its shape, a phone turn.
void CameraFraming::frame() {
  if (!camera) return;
  const platform::Input& in = engine().input();
  if (in.screenWidth() <= 0 || in.screenHeight() <= 0) return;
  const float aspect = static_cast<float>(in.screenWidth()) / static_cast<float>(in.screenHeight());
  const Lens lens = lensFor(aspect, fieldOfView, referenceAspect, keepBottom);
  camera->fieldOfView = lens.fieldOfView;
  camera->lensShift = lens.shift;
}

}  // namespace scenes
