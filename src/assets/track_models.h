// The track's pieces as mesh kits, so a segment template can merge its static pieces into one
// mesh and keep each obstacle (which may be hidden on its own) as a mesh of its own.
//
// Track frame: lanes at x = -2, 0, +2, the running surface at y = 0, z along the segment.
#pragma once

#include "assets/mesh_kit.h"
#include "assets/palette.h"

namespace assets {

inline constexpr float kTrackHalfWidth = 3.3f;
inline constexpr float kSlabDepth = 3.0f;

// Running surface from z0 to z1 with lane markings and cliff sides below it.
MeshKit trackSlab(float z0, float z1, const Palette& p);
// The same for a part of the track's width (x0 to x1), where a gap cuts some lanes only.
MeshKit trackPatch(float x0, float x1, float z0, float z1, const Palette& p);
// The track's raised outer edges from z0 to z1, both sides.
MeshKit outerEdges(float z0, float z1, const Palette& p);
inline constexpr float kEdgeX = 3.45f;
inline constexpr float kEdgeWidth = 0.3f;
inline constexpr float kEdgeHeight = 0.35f;

// A raised edge between two lanes, centred on x = 0 in its own frame, `length` long.
MeshKit laneDivider(float length, const Palette& p);
inline constexpr float kDividerWidth = 0.3f;
inline constexpr float kDividerHeight = 1.1f;

// Obstacles, each centred on x = 0 and standing on y = 0, their front (the side the runner meets)
// at z = -depth / 2.
// A tall block to steer around (a wagon, a stack of crates, a bus), `length` deep.
MeshKit tallBlock(float length, const Palette& p, int variant);
inline constexpr float kBlockWidth = 1.7f;
inline constexpr float kBlockHeight = 2.4f;
// A low barrier to jump over.
MeshKit lowBarrier(const Palette& p);
inline constexpr float kBarrierWidth = 1.8f;
inline constexpr float kBarrierHeight = 1.0f;
inline constexpr float kBarrierDepth = 0.3f;
// A gate to roll under: a board on two posts.
MeshKit rollGate(const Palette& p);
inline constexpr float kGateBottom = 0.72f;
inline constexpr float kGateTop = 1.75f;
inline constexpr float kGateDepth = 0.3f;
inline constexpr float kGateSpan = 1.9f;
inline constexpr float kGatePost = 0.12f;
// A lava slab, `length` long, to jump or steer around; its top stands a little above the floor
// (the runner wades through it, the down ray meets it first).
MeshKit lavaSlab(float length, const Palette& p);
inline constexpr float kLavaTop = 0.15f;
inline constexpr float kLavaWidth = 1.8f;
// The walls of a gap in the floor, `length` long, across the whole track.
MeshKit gapPit(float length, const Palette& p);

}  // namespace assets
