// Turns segment plans into spawn templates: the floor and obstacle segments (16.85 long) and the
// building segments (16.8 long) of a world.
#pragma once

#include <vector>

#include "platform/core/scene.h"
#include "scenes/world/kit.h"
#include "scenes/world/segment_plan.h"

namespace scenes {

// A floor or obstacle segment: its static pieces as one mesh, each obstacle an object of its own
// (the shield phase may hide it), its coin lines, power-ups and air coins hidden under an
// ObRandom. A plan with neither coin lines nor power-ups makes a bare floor without one.
platform::Prefab makeFloorSegment(const WorldKitPtr& kit, const SegmentPlan& plan);

// Building segments: scenery on both sides, some with an animated prop.
std::vector<platform::Prefab> makeBuildingSegments(const WorldKitPtr& kit);

// Names of the objects inside a segment, for tests and tools.
inline constexpr const char* kCoinLineName = "CoinLine";
inline constexpr const char* kPowerUpName = "PowerUp";
inline constexpr const char* kAirCoinName = "AirCoin";

}  // namespace scenes
