/*
 * Builds the shared and the per-theme asset sets. Each maker first starts its sounds or music in
 * the background, builds the other parts on the calling thread and collects the background result
 * last, so a set comes back complete except for the shared icons, which stay null here.
 */
#include "scenes/world/assets.h"

#include <cmath>

#include "assets/character_skins.h"
#include "assets/mesh_kit.h"
#include "assets/pickup_models.h"
#include "names/tags.h"
#include "pickups/item_table.h"
#include "scenes/world/background_task.h"

namespace scenes {

using platform::Vec3;

namespace {

void makeModels(SharedAssets& a) {
  a.runnerSkinPicture = assets::makeSkin(assets::runnerLook());
  a.zombieSkinPicture = assets::makeSkin(assets::zombieLook());
  a.glowPicture = assets::makeGlow();
  a.characterMeshes = assets::makeCharacterMeshes();
  a.characterSkins = assets::makeCharacterSkins();
  a.accessories = assets::makeAccessoryMeshes();
  a.runnerClips = assets::makeRunnerClips();
  a.zombieRun = assets::makeZombieRun();
  a.zombieAttack = assets::makeZombieAttack();
  a.coinSpin = assets::makeCoinSpin();
  a.mamont = assets::makeMamont();
  a.wave = assets::makeScarecrowWave();

  a.coin = assets::makeCoinMesh();
  for (std::string_view tag : names::tag::kPowerUps)
    a.pickups[std::string(tag)] = assets::makePowerUpMesh(tag);
  // Power-ups and items share one map, so a tag found in both lists would keep the mesh written
  // later.
  for (const auto& kind : pickups::kItemKinds)
    a.pickups[std::string(kind.tag)] = assets::makeItemMesh(kind.tag);
  for (std::string_view tag : {names::tag::Potato, names::tag::GoldPack})
    a.pickups[std::string(tag)] = assets::makeItemMesh(tag);

  a.shadowQuad = assets::MeshKit().flat({0, 0, 0}, 1, 1, {1, 1, 1, 1}).build();
  // Sparks round a small core: each face shows the soft glow, so the boxes read as dots.
  assets::MeshKit sparks;
  sparks.box({0, 0, 0}, Vec3(0.3f), {1, 1, 1, 1}, {45, 45, 0});
  // Six boxes at steps of 60 degrees, 0.45 from the centre: i = 0 lies at x 0.45, i = 3 at x
  // -0.45.
  for (int i = 0; i < 6; ++i) {
    const float angle = glm::radians(60.0f * static_cast<float>(i));
    sparks.box({0.45f * std::cos(angle), 0.45f * std::sin(angle), 0}, Vec3(0.16f), {1, 1, 1, 1},
               {45, 0, 45});
  }
  a.sparkle = sparks.build();
  a.bubble = assets::MeshKit().sphere({0, 0, 0}, 1, {1, 1, 1, 0.7f}, 12, 8).build();
  a.effectQuad = platform::makeQuad({1.2f, 1.2f});
}

}  // namespace

SharedAssets makeSharedAssets() {
  // Started before makeModels() so that the two overlap; get() rethrows what the worker threw.
  auto sounds = inBackground([] { return assets::makeNamedSounds(); });
  SharedAssets a;
  makeModels(a);
  a.sounds = sounds.get();
  return a;
}

ThemeAssets makeThemeAssets(const Theme& theme) {
  // Only the style is captured, by value, so the worker holds no reference to the caller's theme.
  auto music = inBackground([style = theme.palette.style] { return assets::makeMusic(style); });
  ThemeAssets a;
  a.skyPicture = assets::makeSky(theme.palette);
  a.ambience = assets::makeAmbience(theme.palette.style);
  a.track = std::make_shared<const TrackMeshes>(makeTrackMeshes(theme));
  a.music = music.get();
  return a;
}

}  // namespace scenes
