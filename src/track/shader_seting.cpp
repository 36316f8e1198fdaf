/*
 * Eases two offsets between their turning points on each tick, then writes both to the materials;
 * a pause or death freezes the sway where it stands.
 */
#include "track/shader_seting.h"

#include "platform/core/engine.h"
#include "run/run_state.h"

namespace track {

namespace {
// A turning point counts as reached this close to it.
constexpr float kTurn = 0.01f;
// Speed divisors: the moves towards the positive side are the quicker ones.
constexpr float kRightRate = 85;
constexpr float kLeftRate = 100;
constexpr float kUpRate = 35;
constexpr float kDownRate = 45;
}  // namespace

// Sampled once, so later changes of the run's speed leave the sway's pace alone.
void ShaderSeting::onStart() { speedMove = run::runState(engine()).speed; }

void ShaderSeting::onTick() {
  const run::RunState& rs = run::runState(engine());
  if (rs.pause || rs.iDie) return;
  const float f = time().deltaTime();
  swaySideways(f);
  swayVertically(f);
  writeMaterials();
}

void ShaderSeting::swaySideways(float f) {
  if (ok) {
    // Each step covers a fraction of the distance left, so the approach slows near the target;
    // turning kTurn short of it avoids a long crawl.
    xPos = platform::lerp(xPos, moveX, f * speedMove / kRightRate);
    if (xPos >= moveX - kTurn) ok = !ok;
  } else {
    xPos = platform::lerp(xPos, -moveX, f * speedMove / kLeftRate);
    if (xPos <= kTurn - moveX) ok = !ok;
  }
}

void ShaderSeting::swayVertically(float f) {
  // For moveY 3 this is -1, and the sway turns upwards again at -0.99.
  const float low = moveY / -3;
  if (ok2) {
    yPos = platform::lerp(yPos, moveY, f * speedMove / kUpRate);
    if (yPos >= moveY - kTurn) ok2 = !ok2;
  } else {
    yPos = platform::lerp(yPos, low, f * speedMove / kDownRate);
    if (yPos <= low + kTurn) ok2 = !ok2;
  }
}

void ShaderSeting::writeMaterials() {
  for (auto& m : blocksMaterialList) {
    if (!m) continue;
    m->setFloat("_Dist", distance);
    m->setVector("_QOffset", {xPos, yPos, 0, 0});
    m->setColor("_Color", fogColor);
  }
}

}  // namespace track
