// The runner: a blocky character on a capsule mover with its clips and animation states, the
// controller's ray origin, blob shadow, effects and power-up objects, the item pickup, and the
// three volumes that travel with it (magnet, reveal, obstacle clearing).
#pragma once

#include "platform/engine.h"
#include "scenes/world_kit.h"

namespace scenes {

// Capsule radius: above 0.25 the rolling capsule (centre 0.6, height 2 x radius) reaches below
// the standing one, so a roll starts on the ground and the runner drops back onto it afterwards
// (the fall leads the animation through JumpEnd back to Run).
inline constexpr float kRunnerRadius = 0.3f;
// The ray origin above the runner's root; the root stands 0.33 below the floor top, so the
// origin is 0.8 above it: inside a roll gate's board (0.72 up) while standing, under it while
// rolling (the roll lowers it by 0.4), and the down ray (0.7) still meets a lava slab's top.
inline constexpr float kRayOriginHeight = 1.13f;
inline constexpr float kStandingY = -0.33f;

struct HudRefs;

platform::GameObject& buildRunner(platform::Engine& e, const WorldKitPtr& kit, const HudRefs& hud);

}  // namespace scenes
