// The characters' accessory objects: a pirate's hook ("kruk") and hat ("cap"), glasses
// ("spectate"), long hair ("hair"), and the sword of the sword mission. The first four sample
// the character's skin, so each takes the wearer's colours.
#pragma once

#include <string>

#include "assets/character.h"
#include "platform/core/engine.h"
#include "platform/systems/render.h"

namespace assets {

struct AccessoryMeshes {
  platform::MeshPtr kruk, cap, spectate, hair;
  platform::MeshPtr sword;  // vertex colours, no skin
};
AccessoryMeshes makeAccessoryMeshes();

struct Accessories {
  platform::GameObject* kruk = nullptr;
  platform::GameObject* cap = nullptr;
  platform::GameObject* spectate = nullptr;
  platform::GameObject* hair = nullptr;
  platform::GameObject* sword = nullptr;
};

// Hidden accessories on a built character, named "kruk", "cap", "spectate", "hair" and "sword"
// followed by `suffix`; `plain` draws the sword.
Accessories buildAccessories(platform::Engine& engine, const CharacterParts& parts,
                             const AccessoryMeshes& meshes, const platform::MaterialPtr& skin,
                             const platform::MaterialPtr& plain, const std::string& suffix = "");

}  // namespace assets
