/*
 * Paints a character's look into one small skin texture and builds the box body that samples it.
 * The texture is a grid of 16-pixel cells, and the painters and the uv rectangles must agree on
 * which cell holds what: the painters use pixel corners, the meshes use the matching column and
 * row. Because colour comes from the skin alone, the same meshes fit every look. Building a
 * character creates the pivot tree with fixed names, and the lookup by path depends on those
 * names.
 */
#include "assets/character.h"

#include "assets/mesh_kit.h"
#include "assets/raster.h"

namespace assets {

using platform::Color;
using platform::Vec4;

namespace {

constexpr int kSkinSize = 64;
constexpr float kCell = 16;

// The uv rectangle of a 16-pixel cell (column, row from the top) of the skin.
Vec4 cell(int col, int row) {
  // Rows count down from the top while v grows upwards, hence the 1 minus. With n = 4, cell(1, 2)
  // gives u 0.26 to 0.49 and v 0.26 to 0.49. The 0.01 inset, about 0.64 of a pixel, keeps samples
  // at a box's edge from picking up the neighbouring cell.
  const float n = kSkinSize / kCell;
  return {static_cast<float>(col) / n + 0.01f, 1 - static_cast<float>(row + 1) / n + 0.01f,
          static_cast<float>(col + 1) / n - 0.01f, 1 - static_cast<float>(row) / n - 0.01f};
}

const Vec4 kFace = cell(0, 0);
const Vec4 kHeadSide = cell(1, 0);
const Vec4 kHair = cell(2, 0);
const Vec4 kBareSkin = cell(3, 0);
const Vec4 kShirtFront = cell(0, 1);
const Vec4 kShirtSide = cell(1, 1);
const Vec4 kSleeve = cell(2, 1);
const Vec4 kPantsFront = cell(0, 2);
const Vec4 kPantsSide = cell(1, 2);
const Vec4 kShoe = cell(2, 2);

UvMap same(const Vec4& r) { return {r, r, r}; }

const Color kLips{0.55f, 0.2f, 0.2f, 1};

// Later rectangles cover earlier ones, so the lips go on after the beard. Smile and Freckles share
// the default mouth, a bar with two raised corners; Mask and Visor return from paintFace before
// reaching here.
void paintMouth(Raster& r, const CharacterLook& look, float x, float y) {
  switch (look.face) {
    case FaceStyle::Grin:
      r.rect(x + 4, y + 10, 8, 3, kLips);
      r.rect(x + 5, y + 10, 6, 1.2f, Color{1, 1, 1, 1});
      break;
    case FaceStyle::Beard:
      r.rect(x + 1, y + 9, 14, 7, look.hair);
      r.rect(x + 5, y + 11, 6, 1.5f, kLips);
      break;
    case FaceStyle::Moustache:
      r.rect(x + 4, y + 9.5f, 8, 1.8f, look.hair);
      r.rect(x + 6, y + 12, 4, 1.2f, kLips);
      break;
    default:
      r.rect(x + 5, y + 11, 6, 1.5f, kLips);
      r.rect(x + 4, y + 10, 1.5f, 1.5f, kLips);
      r.rect(x + 10.5f, y + 10, 1.5f, 1.5f, kLips);
  }
}

// Draws back to front: skin, fringe, mask, eyes, mouth. The visor returns first, so a look with
// both a visor and the zombie flag gets no stitches, and a zombie gets neither freckles nor the
// style's own mouth.
void paintFace(Raster& r, const CharacterLook& look, float x, float y) {
  r.rect(x, y, kCell, kCell, look.skin);
  r.rect(x, y, kCell, 3, look.hair);
  if (look.face == FaceStyle::Visor) {
    r.rect(x + 1, y + 5, 14, 5, look.trim);
    r.rect(x + 3, y + 6, 3, 3, look.eyes);
    r.rect(x + 10, y + 6, 3, 3, look.eyes);
    r.rect(x + 4, y + 11, 8, 2, shade(look.skin, 0.55f));
    return;
  }
  if (look.face == FaceStyle::Mask) {
    r.rect(x, y + 3, kCell, 13, look.accent);
    // Reopens a skin-coloured slot in the mask at rows 5 to 9, around the eyes at rows 6 to 8.
    r.rect(x + 1, y + 5, 14, 5, look.skin);
  }
  r.rect(x + 3, y + 6, 3, 3, look.eyes);
  r.rect(x + 10, y + 6, 3, 3, look.eyes);
  if (look.zombie) {
    r.rect(x + 4, y + 11, 8, 2, platform::Color{0.25f, 0.05f, 0.05f, 1});
    r.line(x + 2, y + 4, x + 6, y + 5, 1, shade(look.skin, 0.6f));
    return;
  }
  if (look.face == FaceStyle::Mask) return;
  if (look.face == FaceStyle::Freckles)
    for (float fx : {2.5f, 4.5f, 11.5f, 13.5f})
      r.rect(x + fx, y + 10, 1, 1, shade(look.skin, 0.7f));
  paintMouth(r, look, x, y);
}

// The shirt's motif over one 16-pixel cell whose top-left corner is (x, y).
void paintPattern(Raster& r, const CharacterLook& look, float x, float y, bool front) {
  const Color& t = look.trim;
  switch (look.pattern) {
    case ShirtPattern::Stripes:
      for (float row = 4; row < kCell; row += 4) r.rect(x, y + row, kCell, 2, t);
      break;
    case ShirtPattern::Dots:
      // The middle column drops by 2 to stagger the dots: the upper row's centres are (3.5, 5),
      // (8, 7) and (12.5, 5). The lowest dot ends at 14.6, inside the cell.
      for (float dy : {5.0f, 11.0f})
        for (float dx : {3.5f, 8.0f, 12.5f}) r.circle(x + dx, y + dy + (dx == 8 ? 2 : 0), 1.6f, t);
      break;
    case ShirtPattern::Checks:
      for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 4; ++cx)
          if ((cx + cy) % 2 == 0)
            r.rect(x + 4 * static_cast<float>(cx), y + 4 * static_cast<float>(cy), 4, 4, t);
      break;
    case ShirtPattern::Zigzag:
      // Each 4-pixel step ends at the height where the next begins, so the line runs unbroken
      // across the cell and meets itself at the cell's sides.
      for (float zx = 0; zx < kCell; zx += 4) {
        r.line(x + zx, y + 10, x + zx + 2, y + 7, 1.5f, t);
        r.line(x + zx + 2, y + 7, x + zx + 4, y + 10, 1.5f, t);
      }
      break;
    case ShirtPattern::Star:
      if (front) r.star(x + 8, y + 9, 6, 2.6f, t);
      break;
    case ShirtPattern::Bolt:
      if (front)
        r.polygon({{x + 9, y + 3},
                   {x + 4, y + 10},
                   {x + 8, y + 10},
                   {x + 6, y + 15},
                   {x + 12, y + 7},
                   {x + 8, y + 7},
                   {x + 10, y + 3}},
                  t);
      break;
    case ShirtPattern::Heart:
      if (front) {
        r.circle(x + 6, y + 8, 2.6f, t);
        r.circle(x + 10, y + 8, 2.6f, t);
        r.polygon({{x + 3.6f, y + 9}, {x + 12.4f, y + 9}, {x + 8, y + 14}}, t);
      }
      break;
    case ShirtPattern::Overalls:
      // The bib uses the pants colour so that it joins them. Side cells get the bib without straps
      // or buttons.
      r.rect(x + 3, y + 6, 10, 10, look.pants);
      if (front) {
        r.rect(x + 3, y, 2, 6, look.pants);
        r.rect(x + 11, y, 2, 6, look.pants);
        r.circle(x + 4, y + 7.5f, 1, t);
        r.circle(x + 12, y + 7.5f, 1, t);
      }
      break;
    case ShirtPattern::Suit:
      if (front) {
        r.polygon({{x + 4, y}, {x + 12, y}, {x + 8, y + 9}}, Color{0.96f, 0.96f, 0.96f, 1});
        r.polygon(
            {{x + 7, y + 2}, {x + 9, y + 2}, {x + 9.5f, y + 9}, {x + 8, y + 11}, {x + 6.5f, y + 9}},
            t);
      }
      break;
    case ShirtPattern::Plain:
      break;
  }
}

// Fills the shirt cells at row 16 and the pants and shoe cells at row 32. Each cell's base colour
// goes first, since it would wipe out the details painted over it.
void paintClothes(Raster& r, const CharacterLook& look) {
  // Shirt front: a collar and a trim stripe, or the look's motif; torn hem for the zombie.
  const bool plain = look.pattern == ShirtPattern::Plain;
  r.rect(0, 16, kCell, kCell, look.shirt);
  paintPattern(r, look, 0, 16, true);
  // The collar covers the top 3 pixels after the motif is drawn. A suit goes without, because the
  // patch would hide the top of its shirt front and tie.
  if (look.pattern != ShirtPattern::Suit) r.rect(5, 16, 6, 3, look.skin);
  if (plain) r.rect(0, 26, kCell, 2, look.trim);
  r.rect(16, 16, kCell, kCell, shade(look.shirt, 0.85f));
  paintPattern(r, look, 16, 16, false);
  if (plain) r.rect(16, 26, kCell, 2, shade(look.trim, 0.85f));
  r.rect(32, 16, kCell, kCell, look.shirt);
  // Only the motifs that repeat across the whole cell as bands or squares continue onto the
  // sleeve.
  if (look.pattern == ShirtPattern::Stripes || look.pattern == ShirtPattern::Checks)
    paintPattern(r, look, 32, 16, false);
  // Painted after the motif, so the bottom quarter of the sleeve cell shows bare skin below a
  // clean edge.
  r.rect(32, 28, kCell, 4, look.skin);
  if (look.zombie) {
    // Four skin-coloured notches at x 1, 5, 9 and 13 along the bottom two pixels make the hem look
    // torn.
    for (int i = 0; i < 4; ++i) r.rect(1.0f + 4 * static_cast<float>(i), 30, 2, 2, look.skin);
    r.line(3, 20, 8, 24, 1, shade(look.shirt, 0.5f));
  }
  // Pants with a belt, shoes with a sole.
  r.rect(0, 32, kCell, kCell, look.pants);
  r.rect(0, 32, kCell, 2, shade(look.pants, 0.6f));
  r.rect(16, 32, kCell, kCell, shade(look.pants, 0.9f));
  r.rect(32, 32, kCell, kCell, look.shoes);
  r.rect(32, 44, kCell, 4, shade(look.shoes, 0.5f));
}

// The accessories' cells along the bottom row.
void paintAccessoryCells(Raster& r, const CharacterLook& look) {
  r.rect(0, 48, kCell, kCell, look.accent);
  r.rect(0, 48, kCell, 2, shade(look.accent, 1.4f));
  r.rect(16, 48, kCell, kCell, look.metal);
  r.rect(16, 48, kCell, 3, shade(look.metal, 1.15f));
  // The lens cell is opaque colour with a white glint in its upper left corner.
  r.rect(32, 48, kCell, kCell, look.lens);
  r.rect(33, 49, 5, 4, Color{1, 1, 1, 1});
}

}  // namespace

Vec4 skinCell(SkinCell c) {
  switch (c) {
    case SkinCell::Face:
      return kFace;
    case SkinCell::HeadSide:
      return kHeadSide;
    case SkinCell::Hair:
      return kHair;
    case SkinCell::BareSkin:
      return kBareSkin;
    case SkinCell::ShirtFront:
      return kShirtFront;
    case SkinCell::ShirtSide:
      return kShirtSide;
    case SkinCell::Sleeve:
      return kSleeve;
    case SkinCell::PantsFront:
      return kPantsFront;
    case SkinCell::PantsSide:
      return kPantsSide;
    case SkinCell::Shoe:
      return kShoe;
    case SkinCell::Accent:
      return cell(0, 3);
    case SkinCell::Metal:
      return cell(1, 3);
    case SkinCell::Lens:
      return cell(2, 3);
  }
  // The switch names each region without a default, which lets compilers warn when a new one isn't
  // handled. This line catches values outside the enum.
  return kBareSkin;
}

CharacterLook runnerLook() {
  // Values go by position: skin, hair, shirt, trim, pants, shoes, eyes, zombie. Reordering the
  // fields of CharacterLook would silently swap colours. The fields left out keep their defaults,
  // so this look has a plain shirt and a smile.
  return {rgb(246, 200, 160), rgb(120, 70, 30), rgb(214, 64, 48), rgb(250, 220, 80),
          rgb(50, 90, 170),   rgb(110, 60, 30), rgb(30, 30, 40),  false};
}

CharacterLook zombieLook() {
  return {rgb(130, 178, 100), rgb(50, 60, 40), rgb(90, 110, 140), rgb(70, 80, 100),
          rgb(80, 60, 50),    rgb(50, 40, 35), rgb(230, 40, 30),  true};
}

platform::TexturePtr makeSkin(const CharacterLook& look, const std::string& name) {
  auto tex = std::make_shared<platform::Texture>(kSkinSize, kSkinSize, look.skin);
  tex->name = !name.empty() ? name : look.zombie ? "ZombieSkin" : "RunnerSkin";
  // Nearest filtering keeps the painted pixels hard-edged, and without mipmaps no smaller level
  // can blend neighbouring cells together.
  tex->filter = platform::TextureFilter::Nearest;
  tex->mipmaps = false;
  Raster r(*tex);
  paintFace(r, look, 0, 0);
  r.rect(16, 0, kCell, kCell, look.skin);
  r.rect(16, 0, kCell, 6, look.hair);
  r.rect(32, 0, kCell, kCell, look.hair);
  r.rect(48, 0, kCell, kCell, look.skin);
  paintClothes(r, look);
  paintAccessoryCells(r, look);
  // Called after the last painter, so that the finished pixels are what it announces.
  tex->changed();
  return tex;
}

CharacterMeshes makeCharacterMeshes() {
  const Color white{};
  CharacterMeshes m;
  // The torso spans y 0.01 to 0.53, and buildCharacter puts the head pivot at 0.53, right on top.
  // Changing the height means moving that pivot.
  m.torso = MeshKit()
                .mappedBox({0, 0.27f, 0}, {0.44f, 0.52f, 0.26f}, white,
                           {kShirtFront, kShirtSide, kShirtSide})
                .build();
  m.head = MeshKit()
               .mappedBox({0, 0.17f, 0}, {0.34f, 0.32f, 0.32f}, white, {kFace, kHair, kHeadSide})
               .mappedBox({0, 0.35f, -0.01f}, {0.36f, 0.07f, 0.35f}, white, same(kHair))
               .mappedBox({0, 0.05f, 0}, {0.14f, 0.1f, 0.14f}, white, same(kBareSkin))
               .build();
  auto arm = [&](float side) {
    // Hangs down from the shoulder pivot at y 0. The sleeve ends at -0.24 and the forearm starts
    // at -0.23; this small overlap hides any seam, and the hand does the same. `side` pushes the
    // boxes 0.01 outwards, leaving a gap to the torso.
    return MeshKit()
        .mappedBox({side * 0.01f, -0.11f, 0}, {0.14f, 0.26f, 0.15f}, white, same(kSleeve))
        .mappedBox({side * 0.01f, -0.34f, 0}, {0.11f, 0.22f, 0.12f}, white, same(kBareSkin))
        .mappedBox({side * 0.01f, -0.48f, 0.01f}, {0.13f, 0.1f, 0.14f}, white, same(kBareSkin))
        .build();
  };
  m.armL = arm(-1);
  m.armR = arm(1);
  auto leg = [&] {
    // The sole ends 0.62 below the hip, the same 0.62 that kHipHeight adds to kFootHeight. Change
    // one without the other and the feet float or sink.
    return MeshKit()
        .mappedBox({0, -0.25f, 0}, {0.17f, 0.5f, 0.19f}, white,
                   {kPantsFront, kPantsSide, kPantsSide})
        .mappedBox({0, -0.56f, 0.03f}, {0.19f, 0.12f, 0.26f}, white, same(kShoe))
        .build();
  };
  m.legL = leg();
  m.legR = leg();
  return m;
}

CharacterParts findCharacterParts(platform::GameObject& root) {
  auto at = [&](const char* path) -> platform::GameObject* {
    platform::Transform* t = root.transform().find(path);
    return t ? &t->gameObject() : nullptr;
  };
  // The order must match the fields of CharacterParts, which are all of one pointer type. The
  // paths repeat the names given in buildCharacter.
  return {at("Body"),
          at("Body/Torso"),
          at("Body/Torso/Head"),
          at("Body/Torso/ArmL"),
          at("Body/Torso/ArmR"),
          at("Body/LegL"),
          at("Body/LegR")};
}

CharacterParts buildCharacter(platform::Engine& e, platform::GameObject& root,
                              const CharacterMeshes& meshes, const platform::MaterialPtr& skin) {
  auto part = [&](const char* name, platform::GameObject& parent, platform::Vec3 at,
                  const platform::MeshPtr& mesh) {
    auto& o = e.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    // The body pivot passes no mesh and gets no renderer: it only carries the parts below it.
    if (mesh) o.addComponent<platform::MeshRenderer>(mesh, skin);
    return &o;
  };
  CharacterParts p;
  // Parents come before children, since each call dereferences its parent. Positions are relative
  // to that parent, so the arms and head follow the torso while the legs, hung from the body, stay
  // put when the torso turns.
  p.body = part("Body", root, {0, kHipHeight, 0}, nullptr);
  p.torso = part("Torso", *p.body, {0, 0, 0}, meshes.torso);
  p.head = part("Head", *p.torso, {0, 0.53f, 0}, meshes.head);
  p.armL = part("ArmL", *p.torso, {-0.29f, 0.48f, 0}, meshes.armL);
  p.armR = part("ArmR", *p.torso, {0.29f, 0.48f, 0}, meshes.armR);
  p.legL = part("LegL", *p.body, {-0.11f, 0, 0}, meshes.legL);
  p.legR = part("LegR", *p.body, {0.11f, 0, 0}, meshes.legR);
  return p;
}

}  // namespace assets
