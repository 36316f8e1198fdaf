// The world assets, made once per process and kept in the engine's registry (worldAssets(engine)):
// the icon sheet and the other shared ones once, a theme's (its sky, sounds and segment meshes)
// once per theme style, the themes of one style being alike (four at most, about 7 MiB each, mostly
// sound). A reload then makes nothing but its materials and objects, and asks the allocator for no
// new large blocks.
//
// Everything is made on worker threads, which only build the new assets and hand them over
// through futures; the engine's thread waits for them when it needs them. The cache's end
// waits for any still being made.
#pragma once

#include <future>
#include <map>

#include "platform/core/log.h"
#include "scenes/world/assets.h"
#include "scenes/world/theme.h"

namespace scenes {

class WorldAssetCache {
 public:
  // The icon sheet reports the unknown names it is asked for to `log`.
  explicit WorldAssetCache(platform::Log& log) : log_(log) {}
  // Texture pixels per picture pixel of the icon sheet, set by a front end for a dense screen
  // before anything is made (1 by default).
  void setPictureScale(int scale) { pictureScale_ = scale; }

  // Sets the theme's assets, and the shared ones, going unless they are made or under way.
  void prepare(const Theme& theme);
  // The assets, waiting for what is still being made (and starting what is not). The icon sheet
  // comes first and on its own, for the scenes that show nothing else of the world.
  const std::shared_ptr<const assets::IconSheet>& icons();
  const SharedAssets& shared();
  const ThemeAssets& theme(const Theme& theme);

 private:
  void startShared();
  platform::Log& log_;
  int pictureScale_ = 1;
  std::shared_future<std::shared_ptr<const assets::IconSheet>> icons_;
  std::shared_future<SharedAssets> shared_;
  std::map<assets::ThemeStyle, std::shared_future<ThemeAssets>> themes_;
};

// The engine's cache, made on first use.
WorldAssetCache& worldAssets(platform::Engine& engine);

// Sets going what a scene will need before it is loaded (a front end does this while its window
// opens): the shared assets and the scene's theme, the farm's for a scene that is no world (the
// menu shows the farm behind it).
void prepareScene(platform::Engine& engine, std::string_view sceneName);

// The process's icon sheet.
std::shared_ptr<const assets::IconSheet> iconSheet(platform::Engine& engine);

}  // namespace scenes
