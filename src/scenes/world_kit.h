// Everything a world scene's templates share, made once when the scene is built: materials,
// meshes, clips, pictures and sounds. Templates capture it by shared pointer, so every copy of a
// segment draws with the same meshes and materials.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/accessories.h"
#include "assets/character.h"
#include "assets/pictures.h"
#include "assets/prop_clips.h"
#include "assets/runner_clips.h"
#include "assets/sounds.h"
#include "platform/render.h"
#include "scenes/theme.h"

namespace scenes {

struct WorldKit {
  Theme theme;

  // The block materials: everything that lies on the bent track (segments, scenery, pickups,
  // characters, shadow and effects) so that all of it bends and fogs alike.
  platform::MaterialPtr world;
  platform::MaterialPtr runnerSkin;
  platform::MaterialPtr zombieSkin;
  platform::MaterialPtr shadow;
  platform::MaterialPtr glow;        // additive sparkle
  platform::MaterialPtr shield;      // additive bubble
  platform::MaterialPtr itemEffect;  // additive, shows the picked item's picture
  platform::MaterialPtr sky;

  assets::CharacterMeshes characterMeshes;
  std::vector<platform::TexturePtr> characterSkins;  // the shop's fifteen, character n at n - 1
  assets::AccessoryMeshes accessories;
  assets::RunnerClips runnerClips;
  assets::ClipPtr zombieRun, zombieAttack, coinSpin, mamont, wave;

  platform::MeshPtr coin;
  std::map<std::string, platform::MeshPtr> pickups;  // power-ups, items, potato, gold bag by tag
  platform::MeshPtr shadowQuad;
  platform::MeshPtr sparkle;
  platform::MeshPtr bubble;
  platform::MeshPtr effectQuad;

  std::shared_ptr<assets::IconSheet> icons;
  std::vector<std::pair<std::string, assets::AudioClipPtr>> sounds;
  assets::AudioClipPtr music;
  std::vector<assets::AudioClipPtr> ambience;

  // Materials that receive the world's sway every frame.
  std::vector<platform::MaterialPtr> blockMaterials() const;
};

using WorldKitPtr = std::shared_ptr<const WorldKit>;

WorldKitPtr makeWorldKit(const Theme& theme);

}  // namespace scenes
