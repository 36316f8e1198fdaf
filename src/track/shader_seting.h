// The world's sway: eases a bend offset back and forth and hands it, with the bend distance and
// the fog colour, to the track's block materials every frame.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/mathx.h"
#include "platform/systems/render.h"

namespace track {

class ShaderSeting : public platform::Behaviour {
 public:
  std::vector<platform::MaterialPtr> blocksMaterialList;
  float moveX = 0;
  // Upwards amplitude; downwards the sway goes to a third of it.
  float moveY = 0;
  float distance = 0;
  bool ok = false;   // heading to +moveX (true) or -moveX (false)
  bool ok2 = false;  // heading to moveY (true) or moveY / -3 (false)
  float xPos = 0;
  float yPos = 0;
  float speedMove = 0;
  platform::Color fogColor{0, 0, 0, 0};

  void onStart() override;
  void onTick() override;

 private:
  void swaySideways(float f);
  void swayVertically(float f);
  void writeMaterials();
};

}  // namespace track
