// Turns a shown character about its vertical axis while a finger drags sideways.
#pragma once

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/input.h"

namespace run {

class CharRotate : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> Player;
  platform::Touch initialTouch{};
  float distance = 0;
  float deltaX = 0;
  bool hasSwiped = false;

  void onTick() override;

 private:
  void turn();
  void readTouches();
};

}  // namespace run
