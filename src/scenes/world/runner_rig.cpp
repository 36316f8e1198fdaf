#include "scenes/world/runner_rig.h"

#include "assets/accessories.h"
#include "assets/character.h"
#include "assets/mesh_kit.h"
#include "assets/pickup_models.h"
#include "flow/shop_menu.h"
#include "names/icons.h"
#include "names/tags.h"
#include "pickups/coin_rotation.h"
#include "pickups/item_absorb.h"
#include "pickups/item_table.h"
#include "pickups/magnet.h"
#include "platform/systems/animation.h"
#include "platform/systems/physics.h"
#include "run/animation_manager.h"
#include "run/controller.h"
#include "run/destroy_effect.h"
#include "run/fx_die.h"
#include "scenes/hud/hud_builder.h"
#include "scenes/menu/shop_panel.h"
#include "track/ignore_coll.h"

namespace scenes {

using platform::GameObject;
using platform::MeshRenderer;
using platform::Vec3;

namespace {

GameObject& child(platform::Engine& e, const std::string& name, GameObject& parent,
                  const Vec3& at = Vec3(0)) {
  auto& o = e.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  return o;
}

// --- Clips and animation states

void addClips(const WorldKit& kit, platform::ClipPlayer& player, run::AnimationManager& m) {
  const auto& c = kit.runnerClips;
  struct Entry {
    run::AnimationManager::AnimationSet& set;
    const assets::ClipPtr& clip;
    float speed;
  };
  const Entry entries[] = {
      {m.runAnimation, c.run, assets::RunnerClips::kRunSpeedPerUnit},
      {m.idleAnimation, c.idle, 1},
      {m.idleAnimation2, c.idle2, 1},
      {m.selectAnimation, c.select, 1},
      {m.turnLeftAnimation, c.turnLeft, 1},
      {m.turnRightAnimation, c.turnRight, 1},
      {m.rollAnimation, c.roll, 1},
      {m.jumpStartAnimation, c.jumpStart, 1},
      {m.jumpStartAnimation2, c.jumpStart2, 1},
      {m.jumpLoopAnimation, c.jumpLoop, 1},
      {m.jumpEndAnimation, c.jumpEnd, 1},
      {m.flyAnimation, c.fly, 1},
      {m.flyUpAnimation, c.flyUp, 1},
      {m.flyLeftAnimation, c.flyLeft, 1},
      {m.flyRightAnimation, c.flyRight, 1},
      {m.planeAnimation, c.plane, 1},
      {m.planeUpAnimation, c.planeUp, 1},
      {m.planeLeftAnimation, c.planeLeft, 1},
      {m.planeRightAnimation, c.planeRight, 1},
      {m.lavaAnimation, c.lava, 1},
      {m.dieAnimation, c.die, 1},
  };
  for (const Entry& en : entries) {
    en.set.animation = en.clip;
    en.set.speedAnimation = en.speed;
    player.addClip(en.clip);
  }
  player.setDefaultClip("Run");
}

// --- Effects

// A burst that spins and removes itself.
platform::Prefab burst(const WorldKitPtr& kit, const std::string& name, float scale, float life) {
  return platform::Prefab(name, [kit, name, scale, life](platform::Engine& e) -> GameObject& {
    auto& o = e.createObject(name);
    o.transform().setLocalScale(Vec3(scale));
    o.addComponent<MeshRenderer>(kit->sparkle, kit->glow);
    o.addComponent<run::FX_Die>().rotation = {0, 360, 120};
    o.addComponent<run::DestroyEffect>().time = life;
    return o;
  });
}

platform::Prefab itemEffect(const WorldKitPtr& kit) {
  return platform::Prefab("ItemEffect", [kit](platform::Engine& e) -> GameObject& {
    auto& o = e.createObject("ItemEffect");
    // Faces the camera behind the runner, so the picked item's picture reads.
    o.addComponent<MeshRenderer>(kit->effectQuad, kit->itemEffect);
    o.addComponent<run::DestroyEffect>().time = 1.2f;
    return o;
  });
}

void wireItemAbsorb(pickups::itemAbsorb& a, const WorldKitPtr& kit, const HudRefs& hud) {
  const auto& icons = *kit->icons;
  a.prefCoinDie = burst(kit, "CoinEffect", 0.6f, 0.5f);
  a.preftapDie = burst(kit, "BootsEffect", 1.2f, 0.8f);
  a.prefdoubleDie = burst(kit, "DoubleEffect", 1.2f, 0.8f);
  a.prefmagnetDie = burst(kit, "MagnetEffect", 1.2f, 0.8f);
  a.itemEffectObject = itemEffect(kit);
  a.itemEffectMaterial = kit->itemEffect;
  a.pwEntry = hud.pwEntry;
  a.pwList = hud.pwList;
  // The pickup shows "the whole of" each picture: every one is a texture of its own.
  a.magnetIco = icons.own(names::icon::Magnet);
  a.koverIco = icons.own(names::icon::Fly);
  a.botIco = icons.own(names::icon::Bots);
  a.starIco = icons.own(names::icon::Star);
  a.mLoad = a.kvLoad = a.bLoad = a.sLoad = icons.own(names::icon::Ring);
  for (const auto& kind : pickups::kItemKinds) a.*(kind.picture) = icons.own(kind.tag);
  a.lifeEffectIco = icons.own(names::icon::Potato);
  a.bagGold = icons.own(names::icon::GoldPack);
  a.infoWindow = hud.infoWindow;
  a.infoImage = hud.infoImage;
  a.infoText = hud.infoText;
}

// --- Power-up objects carried by the runner

void powerUpObjects(platform::Engine& e, GameObject& root, const assets::CharacterParts& parts,
                    run::Controller& c, const WorldKit& kit) {
  auto shown = [&](GameObject& o) {
    o.setActive(false);
    return platform::Handle<GameObject>(o);
  };
  auto& carpet = child(e, "Carpet", root, {0, assets::kFootHeight - 0.05f, 0.1f});
  carpet.transform().setLocalScale(Vec3(2.0f));
  carpet.addComponent<MeshRenderer>(kit.pickups.at("Fly"), kit.world);
  c.jpuckObject = shown(carpet);

  auto& plane = child(e, "PlaneRide", root, {0, 0.75f, 0.3f});
  plane.transform().setLocalScale(Vec3(2.6f));
  plane.addComponent<MeshRenderer>(kit.pickups.at("Plane"), kit.world);
  c.planeObject = shown(plane);

  auto& magnet = child(e, "MagnetHeld", *parts.armR, {0, -0.55f, 0.1f});
  magnet.transform().setLocalScale(Vec3(0.45f));
  magnet.addComponent<MeshRenderer>(kit.pickups.at("Magnet"), kit.world);
  c.magnetObject = shown(magnet);

  const auto boot =
      assets::MeshKit()
          .box({0, 0, 0.03f}, {0.23f, 0.16f, 0.3f}, assets::rgb(60, 200, 230))
          .box({-0.13f, 0.08f, -0.05f}, {0.03f, 0.14f, 0.16f}, {1, 1, 1, 1}, {0, 0, -25})
          .build();
  for (auto* leg : {parts.legL, parts.legR}) {
    auto& b = child(e, leg == parts.legL ? "BootL" : "BootR", *leg, {0, -0.56f, 0});
    b.addComponent<MeshRenderer>(boot, kit.world);
    (leg == parts.legL ? c.lTap : c.rTap) = shown(b);
  }
}

void effects(platform::Engine& e, GameObject& root, run::Controller& c, const WorldKit& kit) {
  auto& die = child(e, "DieEffect", root, {0, 2.3f, 0});
  die.transform().setLocalScale(Vec3(0.9f));
  die.addComponent<MeshRenderer>(kit.sparkle, kit.glow);
  die.addComponent<run::FX_Die>().rotation = {0, 200, 0};
  c.dieEffect = die;

  auto& shield = child(e, "ShieldEffect", root, {0, 1.1f, 0});
  shield.transform().setLocalScale({0.9f, 1.1f, 0.9f});
  shield.addComponent<MeshRenderer>(kit.bubble, kit.shield);
  shield.addComponent<run::FX_Die>().rotation = {0, 60, 0};
  c.shieldEffect = shield;

  // A quad lying flat: the controller scales it (x, y) and keeps its thin z.
  auto& shadow = child(e, "ShadowPlane", root, {0, 0.1f, -0.35f});
  shadow.transform().setLocalEulerAngles({90, 0, 0});
  shadow.addComponent<MeshRenderer>(platform::makeQuad({1.6f, 1.6f}), kit.shadow);
}

// --- Volumes that travel with the runner

platform::Collider& volume(platform::Engine& e, GameObject& root, const std::string& name,
                           const Vec3& center, const Vec3& size) {
  auto& o = child(e, name, root);
  auto& col = o.addComponent<platform::Collider>(center, size, true);
  col.setKinematic(true);
  return col;
}

void volumes(platform::Engine& e, GameObject& root) {
  // Coins within reach ahead, beside and just behind are pulled to a point inside the capsule.
  auto& absorb = child(e, "MagnetAbsorb", root, {0, 1.0f, 0.3f});
  auto& magnet = volume(e, root, "MagnetVolume", {0, 1.5f, 4.5f}, {7, 5, 13});
  magnet.gameObject().addComponent<pickups::Magnet>().magnetAbsorbPos = absorb;
  // Far enough ahead that a paid mission's item is gone before it is in plain sight. It rides
  // with the runner, so it reaches from the track to above flight height wherever the runner
  // is: the air coins on the ground, and the ground's items in a flight, which would otherwise
  // pass under it unseen and be picked up after the landing.
  auto& reveal = volume(e, root, "RevealVolume", {0, 2, 42}, {12, 28, 70});
  reveal.gameObject().addComponent<pickups::CoinRotation>();
  // After a save-me the obstacle the runner died at, and the next few metres, are cleared.
  auto& clear = volume(e, root, "ClearVolume", {0, 1.3f, 4}, {6.6f, 2.6f, 10});
  clear.gameObject().addComponent<track::ignoreColl>();
}

// The stored character: its skin on the body, its accessories, the sword once earned.
void dressRunner(platform::Engine& e, GameObject& root, const assets::CharacterParts& parts,
                 const WorldKit& kit) {
  const auto a = assets::buildAccessories(e, parts, kit.accessories, kit.runnerSkin, kit.world);
  auto& shop = root.addComponent<flow::ShopMenu>();
  shop.noMenu = true;
  shop.skins = kit.characterSkins;
  shop.PlayerMesh = *parts.torso;
  bindAccessories(e, a, shop.kruk, shop.cap, shop.spectate, shop.hair, &shop.sword);
}

}  // namespace

GameObject& buildRunner(platform::Engine& e, const WorldKitPtr& kit, const HudRefs& hud) {
  auto& root = e.createObject("Runner");
  root.setTag(names::tag::Player);
  root.transform().setPosition({0, kStandingY, 0});
  root.addComponent<platform::CharacterMover>(Vec3(0, 1.1f, 0), 1.5f, kRunnerRadius);
  auto& player = root.addComponent<platform::ClipPlayer>();
  auto& anim = root.addComponent<run::AnimationManager>();
  addClips(*kit, player, anim);

  const auto parts = assets::buildCharacter(e, root, kit->characterMeshes, kit->runnerSkin);
  auto& c = root.addComponent<run::Controller>();
  c.raycast = child(e, "RayOrigin", root, {0, kRayOriginHeight, 0});
  c.rollRayDrop = kRollRayDrop;
  effects(e, root, c, *kit);
  powerUpObjects(e, root, parts, c, *kit);
  dressRunner(e, root, parts, *kit);
  wireItemAbsorb(root.addComponent<pickups::itemAbsorb>(), kit, hud);
  volumes(e, root);
  return root;
}

}  // namespace scenes
