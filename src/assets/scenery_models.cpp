/*
 * Builds the roadside models as coloured boxes, spheres and cylinders collected in a MeshKit.
 * sceneryStrip seeds one Arranger, lays the ground on both sides and hands each side to the
 * builder for its theme, which picks an arrangement and fills it with the shared props. Builders
 * take side as -1 or +1 and multiply x by it, so one set of numbers serves both sides of the
 * track. The animated props come in two steps: the make functions model each moving part about its
 * own joint, and the build functions place those meshes in an object tree at matching offsets.
 */
#include "assets/scenery_models.h"

#include <cmath>

namespace assets {

using platform::Vec3;

// Steps a 32-bit linear congruential sequence that relies on unsigned wraparound. The low 8 bits
// are dropped because they vary least in such a sequence; the 24 left fit a float exactly, so the
// result can be 0 but stays below 1.
float Arranger::next() {
  state_ = state_ * 1664525u + 1013904223u;
  return static_cast<float>(state_ >> 8) / 16777216.0f;
}

namespace {

// --- Shared props

void tree(MeshKit& k, Vec3 at, float size, const Palette& p, Arranger& a) {
  // Boxes are placed by centre and full size, so a trunk 1.2 sizes high centred at 0.6 stands on
  // the ground. The crown's underside, at 0.75, hides its top.
  k.box(at + Vec3(0, size * 0.6f, 0), {size * 0.22f, size * 1.2f, size * 0.22f}, p.trunk);
  // The one draw a tree takes from the sequence; adding another would shift everything arranged
  // after it.
  const Color leaf = a.next() < 0.5f ? p.foliage : p.foliageAlt;
  k.sphere(at + Vec3(0, size * 1.5f, 0), size * 0.75f, leaf, 7, 4)
      .sphere(at + Vec3(size * 0.35f, size * 1.25f, size * 0.2f), size * 0.5f, shade(leaf, 1.1f), 6,
              4);
}

void pine(MeshKit& k, Vec3 at, float size, const Palette& p, bool snowy) {
  k.box(at + Vec3(0, size * 0.3f, 0), {size * 0.2f, size * 0.6f, size * 0.2f}, p.trunk);
  for (int i = 0; i < 3; ++i) {
    // Tiers shrink and stack without gaps: for size 1 the widths are 1.3, 0.95 and 0.6, and the
    // centres 0.7, 1.25 and 1.8 lie exactly one tier height of 0.55 apart.
    const float w = size * (1.3f - 0.35f * static_cast<float>(i));
    const float y = size * (0.7f + 0.55f * static_cast<float>(i));
    k.box(at + Vec3(0, y, 0), {w, size * 0.55f, w}, p.foliage, {0, 45, 0});
    if (snowy)
      k.box(at + Vec3(0, y + size * 0.3f, 0), {w * 0.7f, size * 0.1f, w * 0.7f}, rgb(250, 252, 255),
            {0, 45, 0});
  }
}

void fence(MeshKit& k, float x, float z0, float z1, const Color& c) {
  // Posts step from z0 and the last may fall up to 2.1 short of z1, while the rails below always
  // span the full length.
  for (float z = z0; z <= z1; z += 2.1f) k.box({x, 0.45f, z}, {0.12f, 0.9f, 0.12f}, c);
  for (float y : {0.35f, 0.7f})
    k.box({x, y, (z0 + z1) * 0.5f}, {0.06f, 0.1f, z1 - z0}, shade(c, 1.1f));
}

// The arm and light go to -side, so the lamp hangs over towards the track whichever side it stands
// on.
void lamp(MeshKit& k, Vec3 at, const Color& pole, const Color& light, float side) {
  k.box(at + Vec3(0, 1.8f, 0), {0.14f, 3.6f, 0.14f}, pole)
      .box(at + Vec3(-side * 0.35f, 3.55f, 0), {0.8f, 0.1f, 0.12f}, pole)
      .sphere(at + Vec3(-side * 0.7f, 3.4f, 0), 0.22f, light, 6, 4);
}

// A house with a pitched roof; `side` is -1 left of the track, +1 right, and its door faces the
// track.
void house(MeshKit& k, Vec3 at, Vec3 size, const Color& wall, const Color& roof,
           const Color& window, float side, int floors) {
  k.box(at + Vec3(0, size.y * 0.5f, 0), size, wall);
  // The roof is two slabs meeting over the middle, each the hypotenuse of a triangle that is half
  // the width plus 0.3 of eaves across and rise high. A house 7 wide gives half 3.8, rise 2.45, a
  // slope of about 32.8 degrees and slabs about 4.52 long.
  const float half = size.x * 0.5f + 0.3f;
  const float rise = size.x * 0.35f;
  const float slope = glm::degrees(std::atan2(rise, half));
  const float len = std::sqrt(half * half + rise * rise);
  for (float s : {-1.0f, 1.0f})
    k.box(at + Vec3(s * half * 0.5f, size.y + rise * 0.5f, 0), {len, 0.18f, size.z + 0.5f}, roof,
          {0, 0, -s * slope});
  k.box(at + Vec3(0, size.y + rise * 0.45f, 0), {size.x * 0.5f, rise * 0.9f, size.z - 0.02f}, wall);
  // The wall plane nearest the track, moved out by 0.01 so the door and windows stand proud of the
  // wall instead of flickering in the same plane.
  const float face = at.x - side * (size.x * 0.5f + 0.01f);
  k.box({face, 0.8f, at.z}, {0.04f, 1.6f, 1.0f}, shade(wall, 0.5f));
  // Two windows per floor, centred at 1.4 on the ground floor and 2.6 on the next. Nothing checks
  // them against size.y, so the caller must pass a floor count that fits the walls.
  for (int f = 0; f < floors; ++f)
    for (float dz : {-size.z * 0.3f, size.z * 0.3f})
      k.box({face, 1.1f + 1.5f * static_cast<float>(f) + (f == 0 ? 0.3f : 0.0f), at.z + dz},
            {0.05f, 0.7f, 0.8f}, window);
}

// --- Themes

void farmSide(MeshKit& k, float side, float len, const Palette& p, Arranger& a) {
  const float x0 = side * kSceneryInner;
  fence(k, side * 4.3f, 0.3f, len - 0.3f, rgb(235, 225, 205));
  // Each arrangement takes a different number of draws, so the choice made here also changes what
  // follows, including the other side of the strip.
  const int kind = a.pick(4);
  const float mid = len * 0.5f;
  if (kind == 0) {
    house(k, {side * 11, 0, mid}, {7, 4.5f, 8}, p.wallA, p.roof, p.window, side, 1);
    // The barn door. The wall is at 7.5 and the house's own door reaches out to 7.47, so this
    // larger panel, from 7.42 to 7.48, covers it; the windows lie further out along z and stay
    // visible.
    k.box({side * 7.45f, 1.6f, mid}, {0.06f, 3.2f, 2.6f}, p.wallB);
  } else if (kind == 1) {
    // The dome has the silo's radius and is centred on its top at 7, so only the upper half shows.
    k.cylinder({side * 9.5f, 3.5f, mid - 3}, 1.6f, 7, p.wallB, 10)
        .sphere({side * 9.5f, 7, mid - 3}, 1.6f, p.roof, 10, 5)
        .cylinder({side * 13, 3, mid + 3}, 1.4f, 6, shade(p.wallB, 0.9f), 10);
    tree(k, {side * 7.0f, 0, mid + 5}, 1.6f, p, a);
  } else if (kind == 2) {
    // Bales are cylinders turned on their side, with the centre height equal to the radius so they
    // rest on the ground. Their spacing ignores len: the last one is centred at 15.3 and ends at z
    // 16.
    for (int i = 0; i < 5; ++i)
      k.cylinder({side * (7.0f + 2.2f * static_cast<float>(i % 2)), 0.7f,
                  2.5f + 3.2f * static_cast<float>(i)},
                 0.7f, 1.4f, rgb(230, 195, 90), 10, {0, 0, 90});
    tree(k, {side * 12.0f, 0, mid}, 2.0f, p, a);
  } else {
    for (int r = 0; r < 4; ++r)
      for (float z = 1; z < len - 1; z += 1.5f)
        k.box({side * (6.5f + 1.2f * static_cast<float>(r)), 0.6f, z}, {0.4f, 1.2f, 0.4f},
              r % 2 ? p.foliage : p.foliageAlt);
    house(k, {side * 16, 0, mid}, {6, 4, 6}, p.wallB, p.roof, p.window, side, 1);
  }
  // Two background trees close every arrangement, in bands 17.7 to 23.7 and 23.7 to 31.7 from the
  // centre, behind the nearer props and within the ground's 43.7.
  tree(k, {x0 + side * a.range(14, 20), 0, a.range(1, len - 1)}, a.range(1.8f, 2.6f), p, a);
  tree(k, {x0 + side * a.range(20, 28), 0, a.range(1, len - 1)}, a.range(2.0f, 3.0f), p, a);
}

void snowSide(MeshKit& k, float side, float len, const Palette& p, Arranger& a) {
  const int kind = a.pick(3);
  const float mid = len * 0.5f;
  if (kind == 0) {
    house(k, {side * 10, 0, mid}, {6, 3.5f, 7}, p.wallA, p.roof, p.window, side, 1);
    // A slab from 3.45 to 3.75 that caps the 3.5 high walls and juts out past them on all sides.
    k.box({side * 10, 3.6f, mid}, {6.6f, 0.3f, 7.4f}, p.roof);
  } else if (kind == 1) {
    const Color snow = rgb(250, 252, 255);
    const Vec3 at{side * 6.5f, 0, mid - 3};
    // The balls overlap so no gap shows between them, and the nose points to -side, at the track.
    k.sphere(at + Vec3(0, 0.55f, 0), 0.6f, snow)
        .sphere(at + Vec3(0, 1.4f, 0), 0.42f, snow)
        .sphere(at + Vec3(0, 2.0f, 0), 0.3f, snow)
        .box(at + Vec3(-side * 0.32f, 2.0f, 0), {0.25f, 0.07f, 0.07f}, rgb(255, 140, 30))
        .box(at + Vec3(0, 2.3f, 0), {0.5f, 0.05f, 0.5f}, rgb(40, 40, 40))
        .box(at + Vec3(0, 2.45f, 0), {0.32f, 0.3f, 0.32f}, rgb(40, 40, 40));
    for (int i = 0; i < 3; ++i)
      pine(k, {side * (9.0f + 3.0f * static_cast<float>(i)), 0, a.range(2, len - 2)},
           a.range(1.5f, 2.4f), p, true);
  } else {
    for (int i = 0; i < 3; ++i)
      k.box({side * a.range(6, 12), 0.6f, a.range(2, len - 2)},
            {a.range(1, 2.5f), a.range(0.8f, 2), a.range(1, 2.5f)}, rgb(180, 215, 240),
            {0, a.range(0, 90), 0});
    pine(k, {side * 14.0f, 0, mid}, 2.6f, p, true);
  }
  pine(k, {side * a.range(16, 24), 0, a.range(1, len - 1)}, a.range(2.2f, 3.2f), p, true);
  pine(k, {side * a.range(24, 32), 0, a.range(1, len - 1)}, a.range(2.5f, 3.5f), p, true);
}

void nightSide(MeshKit& k, float side, float len, const Palette& p, Arranger& a) {
  const float mid = len * 0.5f;
  lamp(k, {side * 4.5f, 0, 2}, rgb(40, 40, 50), p.window, side);
  const int kind = a.pick(3);
  if (kind == 0) {
    house(k, {side * 10, 0, mid}, {6.5f, 6, 7}, p.wallA, p.roof, p.window, side, 2);
  } else if (kind == 1) {
    for (int i = 0; i < 4; ++i) {
      const Vec3 at{side * a.range(6, 11), 0, 2.0f + 3.5f * static_cast<float>(i)};
      k.box(at + Vec3(0, 0.55f, 0), {0.2f, 1.1f, 0.7f}, rgb(120, 120, 135))
          .box(at + Vec3(0, 1.1f, 0), {0.2f, 0.35f, 0.5f}, rgb(120, 120, 135));
    }
    house(k, {side * 15, 0, mid}, {5, 7, 5}, p.wallB, p.roof, p.window, side, 2);
  } else {
    for (int i = 0; i < 3; ++i) {
      const Vec3 at{side * a.range(6, 9), 0, a.range(2, len - 2)};
      k.sphere(at + Vec3(0, 0.35f, 0), 0.4f, p.accent, 8, 4, {1, 0.8f, 1})
          .box(at + Vec3(0, 0.75f, 0), {0.08f, 0.2f, 0.08f}, rgb(60, 110, 40));
    }
    // A bare tree.
    const Vec3 t{side * 11.0f, 0, mid};
    // Both branch offsets and tilts carry side, so the tree is mirrored across the track and each
    // branch leans away from the trunk.
    k.box(t + Vec3(0, 1.5f, 0), {0.35f, 3, 0.35f}, p.trunk)
        .box(t + Vec3(side * 0.5f, 3.0f, 0), {0.18f, 1.6f, 0.18f}, p.trunk, {0, 0, -side * 40})
        .box(t + Vec3(-side * 0.4f, 3.3f, 0.2f), {0.15f, 1.3f, 0.15f}, p.trunk, {0, 0, side * 35});
  }
  tree(k, {side * a.range(16, 26), 0, a.range(1, len - 1)}, a.range(2.0f, 3.0f), p, a);
}

void citySide(MeshKit& k, float side, float len, const Palette& p, Arranger& a) {
  lamp(k, {side * 4.4f, 0, 4}, rgb(60, 60, 65), rgb(255, 250, 220), side);
  k.box({side * 5.2f, 0.08f, len * 0.5f}, {2.6f, 0.16f, len}, shade(p.ground, 1.1f));
  float z = 0.4f;
  while (z < len - 2) {
    // A block starts only with more than 2 units left, so one cut to end 0.4 before the strip's
    // end is still deeper than 1.6 and its window band, depth - 0.8, stays positive. The cut also
    // brings z to about len, which ends the loop.
    const float depth = std::min(a.range(4, 7), len - 0.4f - z);
    const float h = a.range(6, 18);
    const float w = a.range(5, 8);
    const Color wall = a.next() < 0.5f ? p.wallA : p.wallB;
    // Half the width is added to a fixed 7.0, so every front lines up there and extra width grows
    // away from the street.
    const float cx = side * (7.0f + w * 0.5f);
    k.box({cx, h * 0.5f, z + depth * 0.5f}, {w, h, depth}, wall)
        .box({cx, h + 0.3f, z + depth * 0.5f}, {w * 0.6f, 0.6f, depth * 0.6f}, p.roof);
    // One window band per storey, stopping short of the roof: a block 6 high gets bands at 1.5,
    // 3.1 and 4.7.
    for (float y = 1.5f; y < h - 0.8f; y += 1.6f)
      k.box({cx - side * (w * 0.5f + 0.01f), y, z + depth * 0.5f}, {0.04f, 0.8f, depth - 0.8f},
            p.window);
    z += depth + 0.4f;
  }
}

}  // namespace

MeshKit sceneryStrip(const Palette& p, int variant, float length) {
  // The seed depends only on variant and style, so there is no state kept between calls; the
  // separate multipliers keep themes from sharing a sequence at the same small variant number.
  Arranger a(static_cast<std::uint32_t>(variant) * 7919u +
             static_cast<std::uint32_t>(p.style) * 104729u + 17u);
  MeshKit k;
  // Both sides draw from the same Arranger, left first, so they differ, and a change in the left
  // side's draws rearranges the right. The near strip's top is 0.02 above the main ground's, which
  // keeps the two tones from fighting for the same depth.
  for (float side : {-1.0f, 1.0f}) {
    // Ground out to the fog, in two tones so the eye sees it move.
    k.box({side * (kSceneryInner + 20), -0.06f, length * 0.5f}, {40, 0.1f, length}, p.ground)
        .box({side * (kSceneryInner + 3), -0.04f, length * 0.25f}, {6, 0.1f, length * 0.5f},
             p.groundAlt);
    switch (p.style) {
      case ThemeStyle::Farm:
        farmSide(k, side, length, p, a);
        break;
      case ThemeStyle::Snow:
        snowSide(k, side, length, p, a);
        break;
      case ThemeStyle::Night:
        nightSide(k, side, length, p, a);
        break;
      case ThemeStyle::City:
        citySide(k, side, length, p, a);
        break;
    }
  }
  return k;
}

// Each part is modelled around the point it turns about, and buildMammoth supplies that point as a
// local position. The two sets of numbers belong together: moving a joint there means shifting the
// boxes here.
MammothMeshes makeMammothMeshes(const Palette& p) {
  const Color fur = p.style == ThemeStyle::Snow ? rgb(120, 80, 50) : rgb(110, 75, 50);
  const Color tusk = rgb(245, 240, 225);
  MammothMeshes m;
  // Hind quarters stay put; the forequarters pivot about the hips when it rears.
  MeshKit hind;
  hind.box({0.9f, 2.2f, 0}, {2.0f, 2.2f, 2.4f}, fur);
  for (float z : {-0.7f, 0.7f}) hind.box({1.4f, 0.8f, z}, {0.7f, 1.6f, 0.7f}, shade(fur, 0.85f));
  m.hind = hind.build();
  MeshKit fore;
  // Relative to the hips at (0.2, 1.8). The forelegs below reach down to -1.8, which puts the feet
  // at ground level while the front is unrotated.
  fore.box({-1.0f, 0.6f, 0}, {2.2f, 2.6f, 2.5f}, fur);
  for (float z : {-0.7f, 0.7f})
    fore.box({-1.5f, -0.9f, z}, {0.75f, 1.8f, 0.75f}, shade(fur, 0.85f));
  m.fore = fore.build();
  MeshKit h;
  h.box({-0.5f, 0.2f, 0}, {1.3f, 1.4f, 1.5f}, fur)
      .box({-0.6f, 0.3f, 0.85f}, {0.9f, 1.1f, 0.2f}, shade(fur, 0.8f))
      .box({-0.6f, 0.3f, -0.85f}, {0.9f, 1.1f, 0.2f}, shade(fur, 0.8f))
      .box({-1.15f, 0.5f, 0.35f}, {0.1f, 0.15f, 0.15f}, rgb(20, 20, 20))
      .box({-1.15f, 0.5f, -0.35f}, {0.1f, 0.15f, 0.15f}, rgb(20, 20, 20));
  for (float z : {-0.4f, 0.4f}) h.box({-1.5f, -0.5f, z}, {1.2f, 0.16f, 0.16f}, tusk, {0, 0, 35});
  m.head = h.build();
  MeshKit t;
  // Hangs down from the origin, so rotating the object swings the trunk from its root.
  t.box({0, -0.5f, 0}, {0.4f, 1.0f, 0.4f}, fur)
      .box({0, -1.2f, 0}, {0.3f, 0.6f, 0.3f}, shade(fur, 0.9f));
  m.trunk = t.build();
  return m;
}

platform::GameObject& buildMammoth(platform::Engine& e, platform::GameObject& parent,
                                   const platform::MaterialPtr& material, const MammothMeshes& m) {
  auto& root = e.createObject("Mammoth", &parent);
  root.addComponent<platform::MeshRenderer>(m.hind, material);
  // Nesting makes the head follow the forequarters and the trunk follow the head. The animation
  // finds these parts by name and path, so renaming or reparenting one breaks its link to the
  // clip.
  auto& front = e.createObject("Front", &root);
  front.transform().setLocalPosition({0.2f, 1.8f, 0});
  front.addComponent<platform::MeshRenderer>(m.fore, material);
  auto& head = e.createObject("Head", &front);
  // Measured from Front, not from the root: at rest the head's joint is at (-2.0, 3.0) in the
  // mammoth's own space.
  head.transform().setLocalPosition({-2.2f, 1.2f, 0});
  head.addComponent<platform::MeshRenderer>(m.head, material);
  auto& trunk = e.createObject("Trunk", &head);
  trunk.transform().setLocalPosition({-1.15f, -0.1f, 0});
  trunk.addComponent<platform::MeshRenderer>(m.trunk, material);
  return root;
}

ScarecrowMeshes makeScarecrowMeshes(const Palette& p) {
  ScarecrowMeshes m;
  MeshKit body;
  body.box({0, 1.0f, 0}, {0.12f, 2.0f, 0.12f}, p.trunk)
      .box({0, 1.6f, 0}, {0.5f, 0.7f, 0.3f}, rgb(90, 120, 190))
      .sphere({0, 2.25f, 0}, 0.26f, rgb(230, 200, 120))
      .cylinder({0, 2.48f, 0}, 0.4f, 0.05f, rgb(170, 130, 60), 10)
      .cylinder({0, 2.6f, 0}, 0.2f, 0.22f, rgb(170, 130, 60), 10);
  m.body = body.build();
  MeshKit a;
  // Centred on the origin and stretched along z, so the arms tilt as one piece about the middle of
  // the chest.
  a.box({0, 0, 0}, {0.1f, 0.1f, 1.6f}, p.trunk)
      .box({0, 0, 0}, {0.2f, 0.2f, 1.1f}, rgb(90, 120, 190));
  for (float z : {-0.85f, 0.85f}) a.box({0, 0, z}, {0.08f, 0.25f, 0.1f}, rgb(230, 200, 120));
  m.arms = a.build();
  return m;
}

platform::GameObject& buildScarecrow(platform::Engine& e, platform::GameObject& parent,
                                     const platform::MaterialPtr& material,
                                     const ScarecrowMeshes& m) {
  auto& root = e.createObject("Scarecrow", &parent);
  root.addComponent<platform::MeshRenderer>(m.body, material);
  auto& arms = e.createObject("Arms", &root);
  // Shoulder height: the shirt in the body mesh runs from 1.25 to 1.95.
  arms.transform().setLocalPosition({0, 1.85f, 0});
  arms.addComponent<platform::MeshRenderer>(m.arms, material);
  return root;
}

}  // namespace assets
