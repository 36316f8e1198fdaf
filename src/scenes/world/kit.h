// Everything a world scene's templates share: materials, meshes, clips, pictures and sounds.
// Templates capture it by shared pointer, so every copy of a segment draws with the same meshes
// and materials. The meshes, clips, pictures and sounds come from the process's asset cache
// (asset_cache.h); the materials are made afresh for each load, since the world's sway
// and the sky's turn write into them and a new scene starts from none of the last one's values.
#pragma once

#include <memory>
#include <vector>

#include "scenes/world/assets.h"
#include "scenes/world/theme.h"

namespace platform {
class Engine;
}

namespace scenes {

struct WorldKit : SharedAssets, ThemeAssets {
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

  // Materials that receive the world's sway every frame.
  std::vector<platform::MaterialPtr> blockMaterials() const;
};

using WorldKitPtr = std::shared_ptr<const WorldKit>;

// New materials over the engine's cached assets (made now, or waited for, on first use).
WorldKitPtr makeWorldKit(platform::Engine& engine, const Theme& theme);

}  // namespace scenes
