/*
 * Gathers what a world's builders draw on: materials, character meshes and clips, pickup meshes,
 * effects, icons and sounds. The theme decides the sky picture, the music and the ambience; the
 * rest is the same for each theme. Everything is made within the one call, before the kit is
 * returned.
 */
#include "scenes/world_kit.h"

#include <cmath>

#include "assets/character_skins.h"
#include "assets/mesh_kit.h"
#include "assets/pickup_models.h"
#include "names/tags.h"
#include "pickups/item_table.h"

namespace scenes {

using platform::Material;
using platform::MaterialPtr;
using platform::Vec3;

namespace {

MaterialPtr material(std::string_view shader) {
  return std::make_shared<Material>(std::string(shader));
}

}  // namespace

// Leaves out the sky, so whatever is applied to this list does not touch it. The pointers are the
// kit's own materials, so a change made through them shows wherever those are used.
std::vector<MaterialPtr> WorldKit::blockMaterials() const {
  return {world, runnerSkin, zombieSkin, shadow, glow, shield, itemEffect};
}

WorldKitPtr makeWorldKit(const Theme& theme) {
  auto k = std::make_shared<WorldKit>();
  k->theme = theme;
  const auto& p = theme.palette;

  k->world = material(platform::shaders::kWorld);
  // Same shader as the world material, but an object of its own, since each skin sets a different
  // main texture.
  k->runnerSkin = material(platform::shaders::kWorld);
  k->runnerSkin->setMainTexture(assets::makeSkin(assets::runnerLook()));
  k->zombieSkin = material(platform::shaders::kWorld);
  k->zombieSkin->setMainTexture(assets::makeSkin(assets::zombieLook()));
  k->shadow = material(platform::shaders::kShadow);
  k->shadow->setColor("_ShadowColor", {0, 0, 0, 0.45f});
  // The queues set here rank the see-through layers: shadow 1, shield 2, glow 3, item effect 4. A
  // new layer needs its place among them.
  k->shadow->renderQueue = 1;
  auto glowTex = assets::makeGlow();
  k->glow = material(platform::shaders::kAdditive);
  k->glow->setMainTexture(glowTex);
  k->glow->setColor("_TintColor", {1, 0.85f, 0.3f, 1});
  k->glow->renderQueue = 3;
  k->shield = material(platform::shaders::kAdditive);
  k->shield->setMainTexture(glowTex);
  k->shield->setColor("_TintColor", {0.3f, 0.7f, 1, 0.6f});
  k->shield->renderQueue = 2;
  k->itemEffect = material(platform::shaders::kAdditive);
  k->itemEffect->setColor("_TintColor", {1, 1, 1, 1});
  k->itemEffect->renderQueue = 4;
  k->sky = material(platform::shaders::kSky);
  k->sky->setMainTexture(assets::makeSky(p));

  k->characterMeshes = assets::makeCharacterMeshes();
  k->characterSkins = assets::makeCharacterSkins();
  k->accessories = assets::makeAccessoryMeshes();
  k->runnerClips = assets::makeRunnerClips();
  k->zombieRun = assets::makeZombieRun();
  k->zombieAttack = assets::makeZombieAttack();
  k->coinSpin = assets::makeCoinSpin();
  k->mamont = assets::makeMamont();
  k->wave = assets::makeScarecrowWave();

  k->coin = assets::makeCoinMesh();
  // These three loops fill one map by tag, so a tag met again keeps the mesh from the later loop.
  for (std::string_view tag : names::tag::kPowerUps)
    k->pickups[std::string(tag)] = assets::makePowerUpMesh(tag);
  for (const auto& kind : pickups::kItemKinds)
    k->pickups[std::string(kind.tag)] = assets::makeItemMesh(kind.tag);
  for (std::string_view tag : {names::tag::Potato, names::tag::GoldPack})
    k->pickups[std::string(tag)] = assets::makeItemMesh(tag);

  k->shadowQuad = assets::MeshKit().flat({0, 0, 0}, 1, 1, {1, 1, 1, 1}).build();
  // Sparks round a small core: each face shows the soft glow, so the boxes read as dots.
  assets::MeshKit sparks;
  sparks.box({0, 0, 0}, Vec3(0.3f), {1, 1, 1, 1}, {45, 45, 0});
  for (int i = 0; i < 6; ++i) {
    // Six small boxes stand 60 degrees apart on a circle of radius 0.45; the second, for example,
    // is at about (0.23, 0.39).
    const float a = glm::radians(60.0f * static_cast<float>(i));
    sparks.box({0.45f * std::cos(a), 0.45f * std::sin(a), 0}, Vec3(0.16f), {1, 1, 1, 1},
               {45, 0, 45});
  }
  k->sparkle = sparks.build();
  k->bubble = assets::MeshKit().sphere({0, 0, 0}, 1, {1, 1, 1, 0.7f}, 12, 8).build();
  k->effectQuad = platform::makeQuad({1.2f, 1.2f});

  k->icons = std::make_shared<assets::IconSheet>();
  k->sounds = assets::makeNamedSounds();
  // Music and ambience follow the palette's style, not the scene name, so scenes with the same
  // style sound alike.
  k->music = assets::makeMusic(p.style);
  k->ambience = assets::makeAmbience(p.style);
  return k;
}

}  // namespace scenes
