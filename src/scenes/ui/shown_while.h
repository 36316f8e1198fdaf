// Shows an element while a condition holds and hides it otherwise, looked at every frame: a
// button that only makes sense once something exists (a best run to race).
#pragma once

#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace scenes {

class ShownWhile : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> target;
  std::function<bool()> when;

  void onStart() override { apply(); }
  void onTick() override { apply(); }

 private:
  void apply();
};

}  // namespace scenes
