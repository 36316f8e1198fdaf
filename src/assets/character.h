// The blocky characters (the runner and the zombie): boxes for head, torso, arms and legs under
// named pivots that the clips move, all sampling one skin texture.
//
// Pivot paths below the character's root, as the clips name them:
//   "Body"                 hips; the whole body bobs, leans and rolls about it
//   "Body/Torso"           turns and bends the upper body
//   "Body/Torso/Head"      neck
//   "Body/Torso/ArmL|ArmR" shoulders
//   "Body/LegL|LegR"       hip joints
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/systems/render.h"

namespace assets {

// The character's feet stand this far above its root: the root sits where the runner's capsule
// (centre 1.1, height 1.5) puts it, so the soles touch the capsule's bottom.
inline constexpr float kFootHeight = 0.35f;
inline constexpr float kHipHeight = kFootHeight + 0.62f;

enum class ShirtPattern { Plain, Stripes, Dots, Checks, Star, Bolt, Heart, Zigzag, Overalls, Suit };
enum class FaceStyle { Smile, Grin, Beard, Moustache, Freckles, Mask, Visor };

struct CharacterLook {
  platform::Color skin;
  platform::Color hair;
  platform::Color shirt;
  platform::Color trim;
  platform::Color pants;
  platform::Color shoes;
  platform::Color eyes;
  bool zombie = false;  // torn clothes, stitches, arms that reach
  ShirtPattern pattern = ShirtPattern::Plain;
  FaceStyle face = FaceStyle::Smile;
  // The accessories' colours: hat and cuff, metal (hook, frames), glass lenses.
  platform::Color accent{0.15f, 0.15f, 0.18f, 1};
  platform::Color metal{0.78f, 0.8f, 0.84f, 1};
  platform::Color lens{0.65f, 0.85f, 1, 1};
};

// The regions of a skin that meshes sample.
enum class SkinCell {
  Face,
  HeadSide,
  Hair,
  BareSkin,
  ShirtFront,
  ShirtSide,
  Sleeve,
  PantsFront,
  PantsSide,
  Shoe,
  Accent,
  Metal,
  Lens,
};
// The uv rectangle of a region, for a mesh that samples a skin.
platform::Vec4 skinCell(SkinCell cell);

CharacterLook runnerLook();
CharacterLook zombieLook();

// A 64 x 64 skin in the layout the character meshes sample.
platform::TexturePtr makeSkin(const CharacterLook& look, const std::string& name = "");

struct CharacterMeshes {
  platform::MeshPtr torso, head, armL, armR, legL, legR;
};
// One set serves every character: the skin gives the colours.
CharacterMeshes makeCharacterMeshes();

struct CharacterParts {
  platform::GameObject* body = nullptr;
  platform::GameObject* torso = nullptr;
  platform::GameObject* head = nullptr;
  platform::GameObject* armL = nullptr;
  platform::GameObject* armR = nullptr;
  platform::GameObject* legL = nullptr;
  platform::GameObject* legR = nullptr;
};

// Builds the pivots and their renderers under `root`; every part shares `skin`.
CharacterParts buildCharacter(platform::Engine& engine, platform::GameObject& root,
                              const CharacterMeshes& meshes, const platform::MaterialPtr& skin);
// The parts of a character built under `root`, found by their paths; null where one is missing.
CharacterParts findCharacterParts(platform::GameObject& root);

}  // namespace assets
