/*
 * Builds the wearable objects as box meshes and hangs them, hidden, on a character's pivots so
 * that they move with the arm, head or torso. One set of meshes can serve many characters, each of
 * which gets its own objects. All but the sword sample cells of the wearer's skin. The box
 * positions are fitted to the body dimensions in character.cpp, so the two must change together.
 */
#include "assets/accessories.h"

#include "assets/mesh_kit.h"

namespace assets {

namespace {

const Color kWhite{1, 1, 1, 1};

UvMap of(SkinCell c) {
  const platform::Vec4 r = skinCell(c);
  return {r, r, r};
}

// Head pivot: the head spans y 0.01 to 0.33 and z -0.16 to 0.16.
platform::MeshPtr capMesh() {
  // The brim spans y 0.345 to 0.395 and so encloses the top of the head's hair at 0.385. The badge
  // reaches z 0.174, 0.014 ahead of the crown, so it isn't buried.
  return MeshKit()
      .mappedBox({0, 0.37f, 0}, {0.5f, 0.05f, 0.44f}, kWhite, of(SkinCell::Accent))
      .mappedBox({0, 0.46f, -0.01f}, {0.36f, 0.15f, 0.34f}, kWhite, of(SkinCell::Accent))
      .mappedBox({0, 0.46f, 0.164f}, {0.09f, 0.09f, 0.02f}, kWhite, of(SkinCell::Metal))
      .build();
}

platform::MeshPtr glasses() {
  MeshKit k;
  for (float side : {-1.0f, 1.0f}) {
    // The back of the lens is at z 0.162, just clear of the face at 0.16, since coplanar surfaces
    // would flicker.
    k.mappedBox({side * 0.08f, 0.205f, 0.172f}, {0.12f, 0.09f, 0.02f}, kWhite, of(SkinCell::Lens));
    k.mappedBox({side * 0.08f, 0.255f, 0.175f}, {0.13f, 0.02f, 0.025f}, kWhite,
                of(SkinCell::Metal));
    k.mappedBox({side * 0.178f, 0.23f, 0.07f}, {0.02f, 0.02f, 0.2f}, kWhite, of(SkinCell::Metal));
  }
  k.mappedBox({0, 0.225f, 0.175f}, {0.05f, 0.02f, 0.02f}, kWhite, of(SkinCell::Metal));
  return k.build();
}

platform::MeshPtr longHair() {
  return MeshKit()
      .mappedBox({0, 0.1f, -0.185f}, {0.4f, 0.5f, 0.07f}, kWhite, of(SkinCell::Hair))
      .mappedBox({-0.185f, 0.14f, -0.04f}, {0.05f, 0.36f, 0.26f}, kWhite, of(SkinCell::Hair))
      .mappedBox({0.185f, 0.14f, -0.04f}, {0.05f, 0.36f, 0.26f}, kWhite, of(SkinCell::Hair))
      .mappedBox({0, 0.31f, 0.168f}, {0.36f, 0.06f, 0.03f}, kWhite, of(SkinCell::Hair))
      .build();
}

// Right arm pivot: the hand ends about 0.53 below the shoulder.
platform::MeshPtr hook() {
  return MeshKit()
      .mappedBox({0.01f, -0.52f, 0.01f}, {0.16f, 0.06f, 0.17f}, kWhite, of(SkinCell::Accent))
      .mappedBox({0.01f, -0.6f, 0.01f}, {0.04f, 0.12f, 0.04f}, kWhite, of(SkinCell::Metal))
      .mappedBox({0.01f, -0.66f, 0.05f}, {0.04f, 0.04f, 0.1f}, kWhite, of(SkinCell::Metal))
      .mappedBox({0.01f, -0.62f, 0.09f}, {0.04f, 0.08f, 0.04f}, kWhite, of(SkinCell::Metal))
      .build();
}

// Torso pivot: carried on the back, point down, hilt over the right shoulder.
platform::MeshPtr swordMesh() {
  const Vec3 tilt{0, 0, -32};
  MeshKit blade;
  blade.box({0, -0.05f, 0}, {0.07f, 0.72f, 0.025f}, rgb(214, 220, 232))
      .box({0, 0.33f, 0}, {0.22f, 0.05f, 0.06f}, rgb(240, 190, 40))
      .box({0, 0.43f, 0}, {0.05f, 0.15f, 0.05f}, rgb(110, 60, 30))
      .box({0, 0.52f, 0}, {0.08f, 0.05f, 0.08f}, rgb(240, 190, 40));
  // The sword is built upright, then tilted and moved as one piece. The tilt carries the pommel,
  // 0.52 up, to about x 0.33 and y 0.74, above the shoulder pivot at x 0.29.
  return MeshKit().add(blade, {0.05f, 0.3f, -0.16f}, tilt).build();
}

platform::GameObject* attach(platform::Engine& e, const std::string& name,
                             platform::GameObject* parent, const platform::MeshPtr& mesh,
                             const platform::MaterialPtr& material) {
  // findCharacterParts leaves a missing part null; its accessories then stay null too, so users of
  // the result must check.
  if (!parent) return nullptr;
  auto& o = e.createObject(name, parent);
  o.addComponent<platform::MeshRenderer>(mesh, material);
  o.setActive(false);
  return &o;
}

}  // namespace

AccessoryMeshes makeAccessoryMeshes() {
  // Follows the field order of AccessoryMeshes: all five share one type, so a swap would still
  // compile.
  return {hook(), capMesh(), glasses(), longHair(), swordMesh()};
}

Accessories buildAccessories(platform::Engine& e, const CharacterParts& parts,
                             const AccessoryMeshes& m, const platform::MaterialPtr& skin,
                             const platform::MaterialPtr& plain, const std::string& suffix) {
  Accessories a;
  a.kruk = attach(e, "kruk" + suffix, parts.armR, m.kruk, skin);
  a.cap = attach(e, "cap" + suffix, parts.head, m.cap, skin);
  a.spectate = attach(e, "spectate" + suffix, parts.head, m.spectate, skin);
  a.hair = attach(e, "hair" + suffix, parts.head, m.hair, skin);
  a.sword = attach(e, "sword" + suffix, parts.torso, m.sword, plain);
  return a;
}

}  // namespace assets
