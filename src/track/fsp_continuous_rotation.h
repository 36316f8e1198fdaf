// Spins its object at a constant rate (degrees per second about each axis).
#pragma once

#include "platform/core/behaviour.h"

namespace track {

class FSP_ContinuousRotation : public platform::Behaviour {
 public:
  float X = 0;  // degrees per second about the x axis
  float Y = 0;  // about the y axis
  float Z = 0;  // about the z axis
  // Turn about the object's own axes; otherwise about the world's.
  bool local = false;

  void onTick() override;
};

}  // namespace track
