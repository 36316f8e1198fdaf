// The fifteen playable characters' skins: character n's skin at index n - 1. The first is the
// runner's own look.
#pragma once

#include <array>
#include <vector>

#include "assets/character.h"

namespace assets {

inline constexpr int kCharacterSkins = 15;

std::array<CharacterLook, kCharacterSkins> characterLooks();
// Named "CharacterSkin1" to "CharacterSkin15".
std::vector<platform::TexturePtr> makeCharacterSkins();

}  // namespace assets
