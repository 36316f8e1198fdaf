/*
 * Models pickups from a few coloured shapes each and hands them out by tag. Every model has a
 * small builder that returns a MeshKit, and the three public functions choose a builder and merge
 * its kit into one mesh. Nothing is cached here, so each successful call makes a new mesh and
 * callers that need many copies should keep the pointer. Tags are compared exactly, including
 * case.
 */
#include "assets/pickup_models.h"

#include <cmath>

#include "assets/mesh_kit.h"
#include "names/tags.h"

namespace assets {

using platform::Vec3;

namespace {

// These are filled in by calls to rgb() at program start, so the builders must not be run from
// another file's static initialiser, which may come earlier.
const Color kGold = rgb(255, 200, 40);
const Color kSteel = rgb(190, 196, 205);
const Color kWood = rgb(150, 95, 50);
const Color kDarkWood = rgb(100, 60, 30);
const Color kRed = rgb(220, 50, 45);

MeshKit sword() {
  MeshKit k;
  // The small box turned 45 degrees forms the point. The blade ends at 0.15 + 0.375 = 0.525 and
  // the turned box spans about 0.503 to 0.617, so the two overlap without a gap.
  k.box({0, 0.15f, 0}, {0.12f, 0.75f, 0.04f}, kSteel)
      .box({0, 0.56f, 0}, {0.06f, 0.1f, 0.04f}, kSteel, {0, 0, 45})
      .box({0, -0.25f, 0}, {0.4f, 0.07f, 0.08f}, kGold)
      .box({0, -0.4f, 0}, {0.07f, 0.22f, 0.07f}, kDarkWood)
      .sphere({0, -0.53f, 0}, 0.06f, kGold);
  return k;
}

MeshKit pig() {
  const Color pink = rgb(246, 160, 170);
  MeshKit k;
  // The scale gives the body half sizes of 0.35, 0.30 and 0.44, longest along z, where the head
  // sits. The snout's quarter turn about x points its flat end forward.
  k.sphere({0, 0, 0}, 0.35f, pink, 8, 5, {1, 0.85f, 1.25f})
      .sphere({0, 0.08f, 0.42f}, 0.2f, pink)
      .cylinder({0, 0.05f, 0.6f}, 0.09f, 0.06f, shade(pink, 0.85f), 8, {90, 0, 0})
      .box({-0.12f, 0.3f, 0.38f}, {0.1f, 0.12f, 0.04f}, pink)
      .box({0.12f, 0.3f, 0.38f}, {0.1f, 0.12f, 0.04f}, pink);
  for (float x : {-0.15f, 0.15f})
    for (float z : {-0.2f, 0.2f}) k.box({x, -0.32f, z}, {0.1f, 0.16f, 0.1f}, shade(pink, 0.8f));
  return k;
}

MeshKit basket() {
  const Color straw = rgb(200, 150, 80);
  MeshKit k;
  // The rim is 0.02 wider than the body so that it stands out, and its top is at 0.125. The fruit
  // is centred just above that, so about half of each ball shows.
  k.cylinder({0, -0.1f, 0}, 0.32f, 0.4f, straw, 10)
      .cylinder({0, 0.1f, 0}, 0.34f, 0.05f, shade(straw, 0.8f), 10)
      .box({0, 0.3f, 0}, {0.06f, 0.06f, 0.6f}, shade(straw, 0.8f))
      .sphere({-0.1f, 0.13f, 0.05f}, 0.12f, kRed)
      .sphere({0.1f, 0.14f, -0.05f}, 0.12f, rgb(120, 200, 60));
  return k;
}

MeshKit gem(const Color& c, float size) {
  MeshKit k;
  // Few segments and rings give broad flat facets that lie inside the true sphere. For size 0.26
  // the cube has sides of 0.286 and corners 0.248 from the centre, so it shows only where the
  // facets cut in deeper than that.
  k.sphere({0, 0, 0}, size, c, 6, 3, {1, 1.3f, 1})
      .box({0, 0, 0}, Vec3(size * 1.1f), shade(c, 1.25f), {45, 45, 0});
  return k;
}

MeshKit book() {
  MeshKit k;
  k.box({0, 0, 0}, {0.5f, 0.12f, 0.62f}, rgb(70, 90, 200))
      .box({0.01f, 0, 0}, {0.46f, 0.09f, 0.58f}, rgb(245, 240, 225))
      .box({-0.24f, 0, 0}, {0.04f, 0.13f, 0.63f}, kGold);
  return k;
}

MeshKit bomb() {
  MeshKit k;
  k.sphere({0, -0.05f, 0}, 0.33f, rgb(40, 40, 50))
      .cylinder({0, 0.3f, 0}, 0.1f, 0.1f, kSteel, 8)
      .box({0.05f, 0.42f, 0}, {0.03f, 0.15f, 0.03f}, rgb(200, 180, 140), {0, 0, -20})
      .sphere({0.09f, 0.52f, 0}, 0.05f, rgb(255, 160, 20));
  return k;
}

MeshKit bow() {
  MeshKit k;
  // Five pieces at -60, -30, 0, 30 and 60 degrees trace the curve: i = 0 gives x -0.1 and y -0.33,
  // i = 2 gives x -0.2 and y 0. Neighbours are at most 0.19 apart in y and each piece is 0.22
  // long, so they join up.
  for (int i = 0; i < 5; ++i) {
    const float a = -60.0f + 30.0f * static_cast<float>(i);
    const float y = 0.38f * std::sin(glm::radians(a));
    const float x = -0.2f + 0.2f * (1 - std::cos(glm::radians(a)));
    k.box({x, y, 0}, {0.07f, 0.22f, 0.07f}, kWood, {0, 0, a * 0.8f});
  }
  k.box({-0.22f, 0, 0}, {0.015f, 0.7f, 0.015f}, rgb(240, 240, 240))
      .box({0, 0, 0}, {0.6f, 0.03f, 0.03f}, kDarkWood)
      .box({0.3f, 0, 0}, {0.08f, 0.08f, 0.02f}, kSteel, {0, 0, 45});
  return k;
}

MeshKit bottle() {
  const Color glass = rgb(60, 160, 90);
  MeshKit k;
  k.cylinder({0, -0.12f, 0}, 0.17f, 0.45f, glass, 8)
      .cylinder({0, 0.2f, 0}, 0.07f, 0.25f, glass, 8)
      .cylinder({0, 0.35f, 0}, 0.08f, 0.06f, kWood, 8)
      .box({0, -0.1f, 0.16f}, {0.2f, 0.15f, 0.03f}, rgb(240, 230, 200));
  return k;
}

MeshKit cake() {
  MeshKit k;
  k.cylinder({0, -0.15f, 0}, 0.36f, 0.25f, rgb(240, 200, 150), 10)
      .cylinder({0, 0.02f, 0}, 0.37f, 0.08f, rgb(250, 240, 245), 10)
      .cylinder({0, 0.12f, 0}, 0.24f, 0.18f, rgb(230, 120, 150), 10)
      .sphere({0, 0.27f, 0}, 0.07f, kRed)
      .box({0, 0.36f, 0}, {0.02f, 0.1f, 0.02f}, rgb(255, 255, 220));
  return k;
}

MeshKit cleaver() {
  MeshKit k;
  k.box({0.05f, 0.1f, 0}, {0.42f, 0.34f, 0.04f}, kSteel)
      .box({0.05f, 0.26f, 0}, {0.42f, 0.03f, 0.05f}, shade(kSteel, 0.75f))
      .sphere({0.16f, 0.16f, 0}, 0.04f, rgb(80, 80, 90))
      .box({-0.3f, 0.08f, 0}, {0.3f, 0.09f, 0.07f}, kDarkWood);
  return k;
}

MeshKit duck() {
  const Color yellow = rgb(255, 220, 50);
  MeshKit k;
  k.sphere({0, -0.05f, 0}, 0.3f, yellow, 8, 5, {1, 0.8f, 1.2f})
      .sphere({0, 0.25f, 0.18f}, 0.18f, yellow)
      .box({0, 0.22f, 0.38f}, {0.14f, 0.05f, 0.14f}, rgb(255, 140, 30))
      .box({-0.08f, 0.3f, 0.32f}, {0.04f, 0.04f, 0.02f}, rgb(20, 20, 20))
      .box({0.08f, 0.3f, 0.32f}, {0.04f, 0.04f, 0.02f}, rgb(20, 20, 20));
  return k;
}

MeshKit egg() {
  MeshKit k;
  k.sphere({0, 0, 0}, 0.28f, rgb(250, 240, 220), 8, 6, {1, 1.35f, 1})
      .box({0, -0.05f, 0.26f}, {0.3f, 0.04f, 0.02f}, rgb(120, 180, 230));
  return k;
}

MeshKit firewood() {
  MeshKit k;
  const Vec3 logs[] = {{-0.16f, -0.15f, 0}, {0.16f, -0.15f, 0}, {0, 0.12f, 0}};
  // The quarter turn lays each log along z, ending at 0.35. The pale disc is centred at 0.351 and
  // reaches 0.356, just clear of the log's end, so the two surfaces do not flicker against each
  // other. Only the +z end gets one.
  for (const auto& p : logs)
    k.cylinder(p, 0.15f, 0.7f, kWood, 7, {90, 0, 0})
        .cylinder(p + Vec3(0, 0, 0.351f), 0.12f, 0.01f, rgb(220, 180, 120), 7, {90, 0, 0});
  return k;
}

MeshKit key() {
  MeshKit k;
  // There is no real hole: the dark disc is 0.07 thick against the gold one's 0.06, so it shows on
  // both faces.
  k.cylinder({0, 0.25f, 0}, 0.17f, 0.06f, kGold, 10, {90, 0, 0})
      .cylinder({0, 0.25f, 0}, 0.08f, 0.07f, rgb(60, 50, 20), 8, {90, 0, 0})
      .box({0, -0.1f, 0}, {0.07f, 0.55f, 0.06f}, kGold)
      .box({0.08f, -0.3f, 0}, {0.14f, 0.06f, 0.06f}, kGold)
      .box({0.07f, -0.18f, 0}, {0.1f, 0.06f, 0.06f}, kGold);
  return k;
}

// Heads are modelled around their own origin and lifted here to 0.32, just under the handle's top
// at 0.35. Moving the handle means moving this offset too, for all three tools that use it.
MeshKit toolOnHandle(const MeshKit& head) {
  MeshKit k;
  k.box({0, -0.05f, 0}, {0.06f, 0.8f, 0.06f}, kWood).add(head, {0, 0.32f, 0});
  return k;
}

MeshKit pickaxe() {
  MeshKit head;
  head.box({-0.17f, -0.03f, 0}, {0.3f, 0.07f, 0.07f}, kSteel, {0, 0, -15})
      .box({0.17f, -0.03f, 0}, {0.3f, 0.07f, 0.07f}, kSteel, {0, 0, 15});
  return toolOnHandle(head);
}

MeshKit mallet() {
  MeshKit head;
  // The cylinder starts upright, and the quarter turn about z lays it across the handle.
  head.cylinder({0, 0, 0}, 0.13f, 0.42f, rgb(170, 110, 60), 8, {0, 0, 90});
  return toolOnHandle(head);
}

MeshKit hoe() {
  MeshKit head;
  head.box({0, 0, 0.1f}, {0.26f, 0.06f, 0.22f}, kSteel, {-20, 0, 0});
  return toolOnHandle(head);
}

MeshKit shovel() {
  MeshKit k;
  k.box({0, 0.1f, 0}, {0.06f, 0.6f, 0.06f}, kWood)
      .box({0, 0.43f, 0}, {0.2f, 0.05f, 0.05f}, kDarkWood)
      .box({0, -0.33f, 0}, {0.26f, 0.3f, 0.03f}, kSteel)
      .box({0, -0.5f, 0}, {0.18f, 0.06f, 0.03f}, kSteel);
  return k;
}

MeshKit meat() {
  MeshKit k;
  k.sphere({0.05f, 0, 0}, 0.26f, rgb(190, 70, 60), 8, 5, {1.25f, 1, 0.9f})
      .sphere({0.05f, 0, 0}, 0.2f, rgb(220, 110, 90), 8, 5, {1.3f, 1.05f, 0.95f})
      .box({-0.32f, 0, 0}, {0.3f, 0.07f, 0.07f}, rgb(245, 240, 225))
      .sphere({-0.48f, 0.04f, 0}, 0.06f, rgb(245, 240, 225))
      .sphere({-0.48f, -0.04f, 0}, 0.06f, rgb(245, 240, 225));
  return k;
}

MeshKit watermelon() {
  MeshKit k;
  k.sphere({0, 0, 0}, 0.36f, rgb(50, 140, 50), 10, 6, {1.2f, 1, 1});
  // Each slab runs through the whole melon and shows as a stripe where it breaks the surface: its
  // half depth is 0.365 against the melon's 0.36. A half turn maps a slab onto itself, so 0, 45,
  // 90 and 135 degrees are enough to go all the way round.
  for (int i = 0; i < 4; ++i)
    k.box({0, 0, 0}, {0.74f, 0.05f, 0.73f}, rgb(30, 90, 30), {0, 0, static_cast<float>(i) * 45.0f});
  return k;
}

MeshKit potato() {
  const Color skin = rgb(196, 150, 90);
  MeshKit k;
  k.sphere({0, 0, 0}, 0.3f, skin, 8, 5, {1.3f, 0.9f, 1})
      .sphere({0.18f, 0.05f, 0.05f}, 0.2f, skin)
      .sphere({-0.05f, 0.08f, 0.26f}, 0.04f, shade(skin, 0.7f))
      .sphere({0.2f, 0.12f, 0.2f}, 0.03f, shade(skin, 0.7f))
      .box({0, 0.35f, 0}, {0.04f, 0.12f, 0.04f}, rgb(80, 170, 60))
      .box({0.06f, 0.38f, 0}, {0.12f, 0.03f, 0.06f}, rgb(80, 170, 60), {0, 0, 30});
  return k;
}

MeshKit goldBag() {
  const Color sack = rgb(170, 120, 70);
  MeshKit k;
  k.sphere({0, -0.1f, 0}, 0.36f, sack, 8, 5, {1, 0.9f, 1})
      .cylinder({0, 0.24f, 0}, 0.12f, 0.12f, sack, 8)
      .cylinder({0, 0.2f, 0}, 0.14f, 0.04f, kGold, 8)
      .sphere({0, 0.35f, 0}, 0.14f, shade(sack, 0.9f))
      .box({0, -0.05f, 0.34f}, {0.22f, 0.22f, 0.03f}, kGold);
  return k;
}

MeshKit magnet() {
  MeshKit k;
  k.box({-0.22f, 0.05f, 0}, {0.16f, 0.45f, 0.16f}, kRed)
      .box({0.22f, 0.05f, 0}, {0.16f, 0.45f, 0.16f}, kRed)
      .box({0, -0.25f, 0}, {0.6f, 0.16f, 0.16f}, kRed)
      .box({-0.22f, 0.33f, 0}, {0.17f, 0.12f, 0.17f}, kSteel)
      .box({0.22f, 0.33f, 0}, {0.17f, 0.12f, 0.17f}, kSteel);
  return k;
}

MeshKit carpet() {
  MeshKit k;
  // All three layers share the 8 degree tilt, which keeps them parallel. Each top lies a little
  // above the one below, at about 0.025, 0.04 and 0.05, so no layer is hidden or shares a surface
  // with another.
  k.box({0, 0, 0}, {0.75f, 0.05f, 0.9f}, rgb(160, 40, 120), {0, 0, 8})
      .box({0, 0.03f, 0}, {0.55f, 0.02f, 0.7f}, kGold, {0, 0, 8})
      .box({0, 0.04f, 0}, {0.3f, 0.02f, 0.4f}, rgb(60, 160, 200), {0, 0, 8});
  return k;
}

MeshKit plane() {
  const Color body = rgb(240, 240, 245);
  MeshKit k;
  k.box({0, 0, 0}, {0.2f, 0.2f, 0.8f}, body)
      .box({0, 0.02f, 0.05f}, {0.9f, 0.04f, 0.22f}, kRed)
      .box({0, 0.02f, -0.35f}, {0.36f, 0.04f, 0.12f}, kRed)
      .box({0, 0.14f, -0.35f}, {0.04f, 0.2f, 0.12f}, kRed)
      .box({0, 0, 0.42f}, {0.34f, 0.04f, 0.03f}, rgb(60, 60, 60));
  return k;
}

MeshKit boots() {
  const Color boot = rgb(60, 200, 230);
  MeshKit one;
  one.box({0, 0.05f, 0}, {0.16f, 0.3f, 0.18f}, boot)
      .box({0, -0.12f, 0.07f}, {0.17f, 0.1f, 0.32f}, boot)
      .box({0, -0.18f, 0.07f}, {0.18f, 0.04f, 0.33f}, rgb(250, 250, 250))
      .box({-0.1f, 0.05f, -0.05f}, {0.02f, 0.18f, 0.12f}, rgb(255, 255, 255), {0, 0, -20});
  MeshKit k;
  // add() moves but does not mirror, so the white piece is on the -x side of both boots.
  k.add(one, {-0.13f, 0, 0}).add(one, {0.13f, 0, 0});
  return k;
}

MeshKit star() {
  MeshKit k;
  // The bars pass through the centre and stick out at both ends, so five bars 72 degrees apart
  // give ten tips 36 degrees apart.
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 72.0f;
    k.box({0, 0, 0}, {0.14f, 0.42f, 0.12f}, kGold, {0, 0, a});
  }
  k.box({0, 0, 0.07f}, {0.2f, 0.12f, 0.02f}, rgb(255, 255, 255));
  return k;
}

}  // namespace

platform::MeshPtr makeCoinMesh() {
  MeshKit k;
  // Each inner piece is thicker than the one around it, 0.08, 0.1 and 0.11, so the relief shows on
  // both faces of the coin.
  k.cylinder({0, 0, 0}, 0.32f, 0.08f, kGold, 12, {90, 0, 0})
      .cylinder({0, 0, 0}, 0.22f, 0.1f, rgb(255, 225, 90), 12, {90, 0, 0})
      .box({0, 0, 0}, {0.06f, 0.22f, 0.11f}, rgb(230, 170, 30));
  return k.build();
}

// Knows only these five tags. Item tags and anything else give null, so the caller has to check
// before drawing.
platform::MeshPtr makePowerUpMesh(std::string_view tag) {
  if (tag == "Magnet") return magnet().build();
  if (tag == "Fly") return carpet().build();
  if (tag == "Plane") return plane().build();
  if (tag == "Bots") return boots().build();
  if (tag == "Star") return star().build();
  return nullptr;
}

platform::MeshPtr makeItemMesh(std::string_view tag) {
  struct Entry {
    std::string_view tag;
    MeshKit (*make)();
  };
  // Holds plain function pointers, so a builder fits only if it takes no arguments. The gems need
  // a colour and a size and are therefore matched after the loop. A new item also needs an entry
  // of the same name in iconList() in pictures.cpp, or its icon falls back to the glow.
  static constexpr Entry kEntries[] = {
      {"Sword", sword},
      {"Pig", pig},
      {"Korz", basket},
      {"Book", book},
      {"Bomb", bomb},
      {"Bow", bow},
      {"Butl", bottle},
      {"Cake", cake},
      {"Cleaver", cleaver},
      {"Duck", duck},
      {"Egg", egg},
      {"Firewood", firewood},
      {"Key", key},
      {"Kirpa", pickaxe},
      {"Mallet", mallet},
      {"Meat", meat},
      {"Motyka", hoe},
      {"Shovel", shovel},
      {"Arbuz", watermelon},
      {names::tag::Potato, potato},
      {names::tag::GoldPack, goldBag},
  };
  for (const auto& e : kEntries)
    if (e.tag == tag) return e.make().build();
  if (tag == "Emerald") return gem(rgb(40, 200, 110), 0.26f).build();
  if (tag == "Rub1") return gem(rgb(230, 30, 60), 0.24f).build();
  if (tag == "Rub2") return gem(rgb(60, 90, 240), 0.24f).build();
  if (tag == "Rub3") return gem(rgb(170, 60, 220), 0.24f).build();
  return nullptr;
}

}  // namespace assets
