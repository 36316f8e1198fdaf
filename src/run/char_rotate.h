// Turns a shown character about its vertical axis while a finger, or a mouse with its button
// down, drags sideways.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/input.h"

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
  void readMouse();

  // The drag under way is the mouse's: a desktop mouse moves the pointer but no touch.
  bool mouseDrag_ = false;
};

}  // namespace run
