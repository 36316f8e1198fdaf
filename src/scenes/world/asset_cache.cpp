/*
 * Starts each set of assets at most once and lets the caller collect it later. A valid future
 * marks a set as started, so the getters first start what is absent and then block in get(). The
 * references they return point into the futures' shared state, which the cache keeps alive.
 */
#include "scenes/world/asset_cache.h"

#include "platform/core/engine.h"
#include "scenes/world/background_task.h"

namespace scenes {

// The shared assets' worker takes its own copy of the icons' future: copies may be waited on
// from different threads, one object may not.
void WorldAssetCache::startShared() {
  // The scale is captured here, so a setPictureScale() after this first start changes nothing.
  if (!icons_.valid())
    icons_ = inBackground([log = &log_, scale = pictureScale_] {
      return std::make_shared<const assets::IconSheet>(scale, log);
    });
  if (!shared_.valid())
    shared_ = inBackground([icons = icons_] {
      SharedAssets a = makeSharedAssets();
      // Waits for the sheet's own worker; an exception from it passes on into this future.
      a.icons = icons.get();
      return a;
    });
}

void WorldAssetCache::prepare(const Theme& theme) {
  startShared();
  auto& forTheme = themes_[theme.palette.style];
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

WorldAssetCache& worldAssets(platform::Engine& engine) {
  if (auto* cache = engine.globals().find<WorldAssetCache>()) return *cache;
  return engine.globals().set(std::make_unique<WorldAssetCache>(engine.log()));
}

void prepareScene(platform::Engine& engine, std::string_view sceneName) {
  worldAssets(engine).prepare(themeFor(sceneName));
}

std::shared_ptr<const assets::IconSheet> iconSheet(platform::Engine& engine) {
  return worldAssets(engine).icons();
}

}  // namespace scenes
