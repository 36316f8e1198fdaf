// What a world's templates draw and play and nothing changes once made: meshes, clips, pictures
// and sounds. Materials are not among them: the world's sway and the sky's turn write into
// those, so every load makes its own (see kit.h).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/accessories.h"
#include "assets/character.h"
#include "assets/palette.h"
#include "assets/pictures.h"
#include "assets/prop_clips.h"
#include "assets/runner_clips.h"
#include "assets/sounds.h"
#include "platform/systems/render.h"
#include "scenes/world/segment_meshes.h"
#include "scenes/world/theme.h"

namespace scenes {

// The same in every theme.
struct SharedAssets {
  platform::TexturePtr runnerSkinPicture, zombieSkinPicture, glowPicture;
  assets::CharacterMeshes characterMeshes;
  std::vector<platform::TexturePtr> characterSkins;  // the shop's fifteen, character n at n - 1
  assets::AccessoryMeshes accessories;
  assets::RunnerClips runnerClips;
  assets::ClipPtr zombieRun, zombieAttack, coinSpin, mamont, wave;
  platform::MeshPtr coin;
  std::map<std::string, platform::MeshPtr> pickups;  // power-ups, items, potato, gold bag by tag
  platform::MeshPtr shadowQuad, sparkle, bubble, effectQuad;
  std::shared_ptr<const assets::IconSheet> icons;
  std::vector<std::pair<std::string, assets::AudioClipPtr>> sounds;
};

// What the theme shapes.
struct ThemeAssets {
  platform::TexturePtr skyPicture;
  assets::AudioClipPtr music;
  std::vector<assets::AudioClipPtr> ambience;
  std::shared_ptr<const TrackMeshes> track;  // the segment templates' meshes
};

// Each makes its heaviest parts (the sounds, the music) on threads of their own and returns when
// all are done. The icon sheet is left to the caller (see asset_cache.h).
SharedAssets makeSharedAssets();
ThemeAssets makeThemeAssets(const Theme& theme);

}  // namespace scenes
