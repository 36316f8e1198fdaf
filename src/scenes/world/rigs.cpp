/*
 * Builds the actors and settings around the runner, each as a root object that is returned to the
 * caller. The builders mostly wire: they create objects, add components and hand them handles,
 * clips and materials from the shared kit, while the behaviour itself runs later in those
 * components. Within a builder the order counts wherever one component is given a value or
 * renderer that an earlier step made.
 */
#include "scenes/world/rigs.h"

#include <algorithm>

#include "audio/audios_manager.h"
#include "names/tags.h"
#include "platform/systems/animation.h"
#include "platform/systems/audio.h"
#include "platform/systems/render.h"
#include "run/camera_pos.h"
#include "run/camera_shake.h"
#include "run/run_state.h"
#include "run/zombie_controller.h"
#include "scenes/music_rig.h"
#include "scenes/sound_mix.h"
#include "scenes/world/camera_framing.h"
#include "scenes/world/part_visibility.h"
#include "scenes/world/runner_rig.h"
#include "scenes/world/segment_builder.h"
#include "track/generation.h"
#include "track/shader_seting.h"
#include "track/sky_box_rot.h"

namespace scenes {

using platform::GameObject;
using platform::Vec3;

GameObject& buildZombie(platform::Engine& e, const WorldKitPtr& kit) {
  auto& z = e.createObject("Zombie");
  // Five units behind the runner's start at z = 0, at the same standing height.
  z.transform().setPosition({0, kStandingY, -5});
  auto& player = z.addComponent<platform::ClipPlayer>();
  player.addClip(kit->zombieRun);
  player.addClip(kit->zombieAttack);
  // The model runs a little to the runner's right, so the camera behind both sees the runner.
  auto& model = e.createObject(assets::kZombieModel, &z);
  model.transform().setLocalPosition({0.7f, 0, 0});
  model.transform().setLocalScale(Vec3(0.92f));
  const auto parts = assets::buildCharacter(e, model, kit->characterMeshes, kit->zombieSkin);
  auto& zc = z.addComponent<run::ZombieController>();
  zc.meshZombie = parts.torso->getComponent<platform::MeshRenderer>();
  // The other parts show and hide with the torso.
  auto& group = z.addComponent<PartVisibility>();
  // This has to be the renderer the controller switches. Followers are overwritten from it at each
  // render, so hiding one of them directly would not last.
  group.leader = zc.meshZombie;
  for (auto* part : {parts.head, parts.armL, parts.armR, parts.legL, parts.legR})
    group.followers.push_back(part->getComponent<platform::MeshRenderer>());
  return z;
}

GameObject& buildCameraRig(platform::Engine& e) {
  auto& rig = e.createObject("CameraRig");
  // A fall off the track is followed down to the floor, no further.
  rig.addComponent<run::CameraPos>().lowestY = kStandingY;
  auto& cam = e.createObject("MainCamera", &rig);
  cam.setTag(names::tag::MainCamera);
  auto& c = cam.addComponent<platform::Camera>();
  c.main = true;
  c.fieldOfView = 62;
  c.nearClip = 0.3f;
  c.farClip = 180;
  cam.addComponent<run::CameraShake>();
  auto& framing = cam.addComponent<CameraFraming>();
  framing.camera = c;
  // Copied after the camera's own value is set, so the framing starts from 62 and not from the
  // camera's default.
  framing.fieldOfView = c.fieldOfView;
  return rig;
}

GameObject& buildSound(platform::Engine& e, const WorldKitPtr& kit) {
  auto& o = e.createObject("AudiosManager");
  auto& m = o.addComponent<audio::AudiosManager>();
  // The volume is worked out from both name and clip, and the clip is dereferenced, so a null
  // entry in the kit's sounds is not allowed.
  for (const auto& [name, clip] : kit->sounds)
    m.musicClips.push_back({clip, name, soundVolume(name, *clip)});
  m.backgroundClip = kit->music;
  m.go = o;
  // A death mutes the music and every named sound, a save-me brings them back.
  m.runFlags = [&e] {
    const run::RunState& rs = run::runState(e);
    return audio::AudiosManager::RunFlags{rs.iDie, rs.SaveMe};
  };
  // The music goes on from the scene before, in this world's tune.
  m.sourcebg = musicSource(e, kit->music);
  // Pairs ambience clip i with a rate handle: clip 0 becomes "Ambience1" and fills rate1. With two
  // clips rate3 is left unset, and a fourth clip would get no source.
  platform::Handle<platform::AudioSource>* rates[] = {&m.rate1, &m.rate2, &m.rate3};
  for (std::size_t i = 0; i < kit->ambience.size() && i < 3; ++i) {
    auto& a = e.createObject("Ambience" + std::to_string(i + 1), &o);
    auto& src = a.addComponent<platform::AudioSource>(kit->ambience[i]);
    src.setLoop(true);
    src.setVolume(ambienceVolume(*kit->ambience[i]));
    src.setPlayOnCreation(true);
    *rates[i] = src;
  }
  return o;
}

GameObject& buildLook(platform::Engine& e, const WorldKitPtr& kit) {
  const auto& t = kit->theme;
  const auto& p = t.palette;
  auto& o = e.createObject("WorldLook");
  auto& rs = o.addComponent<platform::RenderSettings>();
  rs.sky = kit->sky;
  rs.ambient = p.ambient;
  rs.lightColor = p.light;
  rs.lightDirection = {-0.35f, -1.0f, 0.5f};
  rs.fogStart = 35;
  // Fog is full at 95, well short of the camera's far clip of 180, so distant track fades out
  // before the clip plane could cut it.
  rs.fogEnd = 95;
  auto& sway = o.addComponent<track::ShaderSeting>();
  // These are pointers to the same materials the segments and characters draw with, so one write
  // per material moves everything that uses it.
  sway.blocksMaterialList = kit->blockMaterials();
  sway.moveX = t.moveX;
  sway.moveY = t.moveY;
  sway.distance = t.bendDistance;
  sway.fogColor = {p.fog.r, p.fog.g, p.fog.b, 1};
  o.addComponent<track::SkyBoxRot>();
  return o;
}

GameObject& buildTrack(platform::Engine& e, const WorldKitPtr& kit,
                       const std::vector<std::string>& only) {
  auto& o = e.createObject("Track");
  auto& g = o.addComponent<track::Generation>();
  // The plain floor and the buildings ignore `only`; the filter touches obstacle plans alone. A
  // name that matches no plan is passed over silently, so a list of unknown names leaves the track
  // without obstacle segments.
  g.floorPref = makeFloorSegment(kit, floorPlan());
  for (const SegmentPlan& plan : obstaclePlans())
    if (only.empty() || std::find(only.begin(), only.end(), plan.name) != only.end())
      g.obstraclePrefs.push_back(makeFloorSegment(kit, plan));
  g.buildPrefs = makeBuildingSegments(kit);
  // The runner starts standing on the floor (its root sits below the capsule's bottom).
  g.startPosition = {0, kStandingY, 0};
  return o;
}

}  // namespace scenes
