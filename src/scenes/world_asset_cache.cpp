/*
 * Starts the building of icons, shared assets and theme assets in the background and keeps their
 * futures. Preparing again is cheap, as a valid future is left alone; the getters start whatever
 * is still missing and then wait for it.
 */
#include "scenes/world_asset_cache.h"

#include "platform/engine.h"
#include "scenes/background_task.h"

namespace scenes {

// The shared assets' worker takes its own copy of the icons' future: copies may be waited on
// from different threads, one object may not.
void WorldAssetCache::startShared() {
  if (!icons_.valid())
    icons_ = inBackground(
        [scale = pictureScale_] { return std::make_shared<const assets::IconSheet>(scale); });
  // Must follow the icons' start, because the task copies that future and waits on it.
  if (!shared_.valid())
    shared_ = inBackground([icons = icons_] {
      SharedAssets a = makeSharedAssets();
      a.icons = icons.get();
      return a;
    });
}

void WorldAssetCache::prepare(const Theme& theme) {
  startShared();
  auto& forTheme = themes_[theme.palette.style];
  // The task holds its own copy of the theme: prepareScene passes a temporary that is gone once
  // the call returns.
  if (!forTheme.valid()) forTheme = inBackground([theme] { return makeThemeAssets(theme); });
}

const std::shared_ptr<const assets::IconSheet>& WorldAssetCache::icons() {
  startShared();
  return icons_.get();
}

const SharedAssets& WorldAssetCache::shared() {
  startShared();
  return shared_.get();
}

const ThemeAssets& WorldAssetCache::theme(const Theme& theme) {
  prepare(theme);
  return themes_[theme.palette.style].get();
}

void prepareScene(platform::Engine& engine, std::string_view sceneName) {
  engine.globals().get<WorldAssetCache>().prepare(themeFor(sceneName));
}

std::shared_ptr<const assets::IconSheet> iconSheet(platform::Engine& engine) {
  return engine.globals().get<WorldAssetCache>().icons();
}

}  // namespace scenes
