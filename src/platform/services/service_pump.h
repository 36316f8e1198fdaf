// Moves the device services along with the frame loop: HTTP transfers, the ad stand-in and the
// finished background jobs after input, the preference store's commit at the end of the frame (so
// a frame's writes land together).
#pragma once

#include "platform/core/engine.h"

namespace platform {

class ServicePump final : public System {
 public:
  explicit ServicePump(Engine& engine) : engine_(engine) {}
  void afterInput() override;
  void endOfFrame() override;

 private:
  Engine& engine_;
};

}  // namespace platform
