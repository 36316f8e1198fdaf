// Frames a camera by the screen's shape: a screen taller than 16 : 9 (19.5 : 9, 20 : 9) keeps the
// view's width as 16 : 9 shows it, and with it the bottom edge, so the height it has over gives
// the track ahead and the sky, where the interface sits, rather than the road under the runner.
// A view behind an interface centred on the screen (the menu's) keeps its middle instead.
// Wider screens keep the camera as it is.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/mathx.h"
#include "platform/systems/render.h"

namespace scenes {

class CameraFraming : public platform::Behaviour {
 public:
  platform::Handle<platform::Camera> camera;
  float fieldOfView = 60;                // vertical, degrees, at the reference shape
  float referenceAspect = 9.0f / 16.0f;  // width over height
  bool keepBottom = true;                // else the middle stays where it is

  struct Lens {
    float fieldOfView;  // vertical, degrees
    platform::Vec2 shift;
  };
  // The lens for a screen of `aspect` (width over height).
  static Lens lensFor(float aspect, float fieldOfView, float referenceAspect,
                      bool keepBottom = true);

  void onStart() override;
  void onLateTick() override;

 private:
  void frame();
};

}  // namespace scenes
