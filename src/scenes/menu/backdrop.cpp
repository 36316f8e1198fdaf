#include "assets/character.h"
#include "names/tags.h"
#include "platform/systems/animation.h"
#include "platform/systems/render.h"
#include "scenes/menu/parts.h"
#include "scenes/world/camera_framing.h"
#include "scenes/world/rigs.h"
#include "scenes/world/runner_rig.h"
#include "scenes/world/segment_builder.h"

namespace scenes {

using platform::Vec3;

namespace {

const platform::Quat kNoRotation{1, 0, 0, 0};
// Where the runner stands, and the camera a few steps in front of it, a little above its head,
// so the track runs away behind the runner into the fog.
constexpr float kRunnerZ = 9;
const Vec3 kCameraAt{0, 2.1f, 3.4f};
const Vec3 kCameraAngles{9, 0, 0};

// The plain floor without its coin lines: a coin drawn into the middle lane would stand
// between the camera and the runner, in the menu and behind the shop's stand.
SegmentPlan bareFloor() {
  SegmentPlan plan = floorPlan();
  plan.coinLines.clear();
  plan.powerUps.clear();
  return plan;
}

void track(platform::Engine& e, const WorldKitPtr& kit) {
  const platform::Prefab floor = makeFloorSegment(kit, bareFloor());
  for (int i = 0; i < 5; ++i)
    e.instantiate(floor, {0, 0, kSegmentLength * static_cast<float>(i)}, kNoRotation);
  const std::vector<platform::Prefab> buildings = makeBuildingSegments(kit);
  for (std::size_t i = 0; i < 6 && !buildings.empty(); ++i)
    e.instantiate(buildings[i % buildings.size()], {0, 0, kBuildingLength * static_cast<float>(i)},
                  kNoRotation);
}

platform::GameObject& runner(platform::Engine& e, const WorldKitPtr& kit) {
  auto& root = e.createObject("MenuRunner");
  root.transform().setPosition({0, kStandingY, kRunnerZ});
  // Turned round to face the camera.
  root.transform().setEulerAngles({0, 180, 0});
  auto& player = root.addComponent<platform::ClipPlayer>();
  player.addClip(kit->runnerClips.idle);
  player.setPlayAutomatically(true);
  assets::buildCharacter(e, root, kit->characterMeshes, kit->runnerSkin);
  auto& shadow = e.createObject("MenuRunnerShadow", &root);
  shadow.transform().setLocalPosition({0, 0.36f, 0});
  shadow.transform().setLocalEulerAngles({90, 0, 0});
  shadow.addComponent<platform::MeshRenderer>(platform::makeQuad({1.4f, 1.4f}), kit->shadow);
  return root;
}

void camera(platform::Engine& e) {
  auto& cam = e.createObject("MainCamera");
  cam.setTag(names::tag::MainCamera);
  cam.transform().setPosition(kCameraAt);
  cam.transform().setEulerAngles(kCameraAngles);
  auto& c = cam.addComponent<platform::Camera>();
  c.main = true;
  c.fieldOfView = 56;
  c.nearClip = 0.3f;
  c.farClip = 180;
  // On a tall phone the runner stands as on 16 : 9 over the PLAY button: the menu's panel is
  // centred on the screen, and so is the view.
  auto& framing = cam.addComponent<CameraFraming>();
  framing.camera = c;
  framing.fieldOfView = c.fieldOfView;
  framing.keepBottom = false;
}

}  // namespace

platform::GameObject& buildMenuBackdrop(platform::Engine& e, const WorldKitPtr& kit) {
  buildLook(e, kit);
  track(e, kit);
  platform::GameObject& r = runner(e, kit);
  camera(e);
  return r;
}

}  // namespace scenes
