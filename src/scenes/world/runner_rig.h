// The runner: a blocky character on a capsule mover with its clips and animation states, the
// controller's ray origin, blob shadow, effects and power-up objects, the item pickup, and the
// three volumes that travel with it (magnet, reveal, obstacle clearing).
#pragma once

#include "platform/core/engine.h"
#include "scenes/world/kit.h"

namespace scenes {

// Capsule radius: at 0.25 the rolling capsule (centre 0.6, height 2 x radius) has the standing
// one's bottom (1.1 - 1.5 / 2), so a roll neither sinks the runner into the floor nor leaves it
// falling afterwards, when a jump would be refused.
inline constexpr float kRunnerRadius = 0.25f;
// The ray origin above the runner's root; the root stands 0.33 below the floor top, so the
// origin is 0.8 above it: inside a roll gate's board (0.72 up) while standing, under it while
// rolling (the rolling shape lowers it by kRollRayDrop), and the down ray (0.7) still meets a
// lava slab's top.
inline constexpr float kRayOriginHeight = 1.13f;
inline constexpr float kRollRayDrop = 0.4f;
inline constexpr float kStandingY = -0.33f;

struct HudRefs;

platform::GameObject& buildRunner(platform::Engine& e, const WorldKitPtr& kit, const HudRefs& hud);

}  // namespace scenes
