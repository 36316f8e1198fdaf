// The scenery beside the track, per theme: one strip of buildings and props on both sides of a
// building segment, and the animated props (the mammoth, the scarecrow) as object trees.
#pragma once

#include "assets/mesh_kit.h"
#include "assets/palette.h"
#include "platform/core/engine.h"
#include "platform/systems/render.h"

namespace assets {

inline constexpr float kSceneryInner = 3.7f;  // scenery starts this far from the track's centre

// Ground, buildings and props for a segment `length` long (z from 0), both sides. The variant
// picks a different arrangement; the same variant always gives the same strip.
MeshKit sceneryStrip(const Palette& p, int variant, float length);

// The animated props' meshes are made once per template; every copy's objects share them.
struct MammothMeshes {
  platform::MeshPtr hind, fore, head, trunk;
};
MammothMeshes makeMammothMeshes(const Palette& p);
// The mammoth whose clip "Mamont" animates "Front", "Front/Head" and "Front/Head/Trunk".
// Built facing -x (towards the track when placed on its right-hand side).
platform::GameObject& buildMammoth(platform::Engine& e, platform::GameObject& parent,
                                   const platform::MaterialPtr& material, const MammothMeshes& m);

struct ScarecrowMeshes {
  platform::MeshPtr body, arms;
};
ScarecrowMeshes makeScarecrowMeshes(const Palette& p);
// A scarecrow whose clip "Wave" swings "Arms".
platform::GameObject& buildScarecrow(platform::Engine& e, platform::GameObject& parent,
                                     const platform::MaterialPtr& material,
                                     const ScarecrowMeshes& m);

// A small deterministic sequence for arranging scenery: the engine's random generator is kept
// for the game's own draws.
class Arranger {
 public:
  explicit Arranger(std::uint32_t seed) : state_(seed * 2654435761u + 1013904223u) {}
  float next();  // 0..1
  float range(float a, float b) { return a + (b - a) * next(); }
  int pick(int n) { return static_cast<int>(next() * static_cast<float>(n)) % n; }

 private:
  std::uint32_t state_;
};

}  // namespace assets
