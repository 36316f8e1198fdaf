/*
 * Puts together the kit that one world scene draws with. The cache is prepared for the theme, its
 * shared and theme parts are copied into a new WorldKit, and makeMaterials then builds materials
 * over the pictures now held there. That order matters, because a material made earlier would be
 * given an empty picture.
 */
#include "scenes/world/kit.h"

#include "platform/core/engine.h"
#include "scenes/world/asset_cache.h"

namespace scenes {

using platform::Material;
using platform::MaterialPtr;

namespace {

MaterialPtr material(std::string_view shader) {
  return std::make_shared<Material>(std::string(shader));
}

// The queue numbers rank the blended materials: shadow 1, shield 2, glow 3, item effect 4. Glow
// and shield share one picture and differ by tint.
void makeMaterials(WorldKit& k) {
  k.world = material(platform::shaders::kWorld);
  k.runnerSkin = material(platform::shaders::kWorld);
  k.runnerSkin->setMainTexture(k.runnerSkinPicture);
  k.zombieSkin = material(platform::shaders::kWorld);
  k.zombieSkin->setMainTexture(k.zombieSkinPicture);
  k.shadow = material(platform::shaders::kShadow);
  k.shadow->setColor("_ShadowColor", {0, 0, 0, 0.45f});
  k.shadow->renderQueue = 1;
  k.glow = material(platform::shaders::kAdditive);
  k.glow->setMainTexture(k.glowPicture);
  k.glow->setColor("_TintColor", {1, 0.85f, 0.3f, 1});
  k.glow->renderQueue = 3;
  k.shield = material(platform::shaders::kAdditive);
  k.shield->setMainTexture(k.glowPicture);
  k.shield->setColor("_TintColor", {0.3f, 0.7f, 1, 0.6f});
  k.shield->renderQueue = 2;
  k.itemEffect = material(platform::shaders::kAdditive);
  // No picture is set here; the runner's item pickup receives this material as itemEffectMaterial.
  k.itemEffect->setColor("_TintColor", {1, 1, 1, 1});
  k.itemEffect->renderQueue = 4;
  k.sky = material(platform::shaders::kSky);
  k.sky->setMainTexture(k.skyPicture);
}

}  // namespace

// The sky is left out, so the sway never reaches it. A new material for things on the track must
// be added here to bend with the rest.
std::vector<MaterialPtr> WorldKit::blockMaterials() const {
  return {world, runnerSkin, zombieSkin, shadow, glow, shield, itemEffect};
}

WorldKitPtr makeWorldKit(platform::Engine& engine, const Theme& theme) {
  auto& cache = worldAssets(engine);
  cache.prepare(theme);
  auto k = std::make_shared<WorldKit>();
  static_cast<SharedAssets&>(*k) = cache.shared();
  static_cast<ThemeAssets&>(*k) = cache.theme(theme);
  k->theme = theme;
  makeMaterials(*k);
  return k;
}

}  // namespace scenes
