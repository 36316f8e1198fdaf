// A bar that fills visibly: the shown image eases towards the fill of another image (the one
// its behaviour sets, kept out of sight), so a step bought grows into place rather than jumping,
// while what the behaviour set stays exact.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace scenes {

class BarFollow : public platform::Behaviour {
 public:
  platform::Handle<platform::Image> target;
  platform::Handle<platform::Image> shown;
  // Fill fraction per second while it catches up.
  static constexpr float kRate = 2.5f;

  void onEnable() override;
  void onLateTick() override;

 private:
  bool placed_ = false;
};

}  // namespace scenes
