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

#include "platform/engine.h"
#include "platform/render.h"

namespace assets {

// The character's feet stand this far above its root: the root sits where the runner's capsule
// (centre 1.1, height 1.5) puts it, so the soles touch the capsule's bottom.
inline constexpr float kFootHeight = 0.35f;
inline constexpr float kHipHeight = kFootHeight + 0.62f;

struct CharacterLook {
  platform::Color skin;
  platform::Color hair;
  platform::Color shirt;
  platform::Color trim;
  platform::Color pants;
  platform::Color shoes;
  platform::Color eyes;
  bool zombie = false;  // torn clothes, stitches, arms that reach
};

CharacterLook runnerLook();
CharacterLook zombieLook();

// A 64 x 64 skin in the layout the character meshes sample.
platform::TexturePtr makeSkin(const CharacterLook& look);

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

}  // namespace assets
