#include "scenes/world_asset_cache.h"

#include <algorithm>

#include "names/scene_names.h"
#include "platform/engine.h"
#include "scenes/background_task.h"

namespace scenes {

void WorldAssetCache::prepare(const Theme& theme) {
  if (!shared_.valid()) shared_ = inBackground(makeSharedAssets);
  auto& forTheme = themes_[theme.palette.style];
  if (!forTheme.valid())
    forTheme = inBackground([palette = theme.palette] { return makeThemeAssets(palette); });
}

const SharedAssets& WorldAssetCache::shared() {
  if (!shared_.valid()) shared_ = inBackground(makeSharedAssets);
  return shared_.get();
}

const ThemeAssets& WorldAssetCache::theme(const Theme& theme) {
  prepare(theme);
  return themes_[theme.palette.style].get();
}

void prepareWorld(platform::Engine& engine, std::string_view sceneName) {
  const auto& worlds = names::scene::kWorlds;
  if (std::find(worlds.begin(), worlds.end(), sceneName) == worlds.end()) return;
  engine.globals().get<WorldAssetCache>().prepare(themeFor(sceneName));
}

}  // namespace scenes
