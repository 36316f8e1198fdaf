// An earned star of the game over: it pops in when shown (grows past its size and settles), one
// after the other by its delay, on real time so a stopped clock cannot hold it back.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/mathx.h"
#include "platform/systems/ui.h"

namespace scenes {

class StarPop : public platform::Behaviour {
 public:
  platform::Handle<platform::UiRect> face;
  platform::Vec2 size{0};
  float delay = 0;  // seconds after it is shown
  static constexpr float kSeconds = 0.4f;

  void onEnable() override;
  void onLateTick() override;
  // Its size now as a fraction of `size`: 0 before the delay, past 1 on the way, 1 at rest.
  float scale() const;

 private:
  float elapsed_ = 0;
};

}  // namespace scenes
