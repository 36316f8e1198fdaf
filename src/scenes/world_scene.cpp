/*
 * Registers one scene per name from worldSceneNames(), each built in four steps that share a
 * Build. The first step makes the kit that the later ones draw from, and the second leaves the HUD
 * references that buildRunner takes, so the steps must run in the order they are added.
 */
#include "scenes/world_scene.h"

#include <memory>

#include "platform/engine.h"
#include "scenes/autoplay.h"
#include "scenes/hud_builder.h"
#include "scenes/runner_rig.h"
#include "scenes/theme.h"
#include "scenes/world_rigs.h"

namespace scenes {

namespace {

// What the build steps hand on to each other.
struct Build {
  WorldKitPtr kit;
  HudRefs hud;
};

void registerWorld(platform::Engine& engine, const std::string& name) {
  engine.scenes().registerScene(name, [name](platform::SceneSteps& steps) {
    // Each step's lambda holds its own reference, so the kit and HUD outlive this callback however
    // late the steps run.
    auto b = std::make_shared<Build>();
    // Meshes, clips, pictures and sounds first: the heaviest step.
    steps.add([b, name](platform::Engine&) { b->kit = makeWorldKit(themeFor(name)); });
    steps.add([b](platform::Engine& e) {
      buildLook(e, b->kit);
      buildSound(e, b->kit);
      b->hud = buildHud(e, b->kit);
    });
    steps.add([b](platform::Engine& e) {
      buildRunner(e, b->kit, b->hud);
      buildZombie(e, b->kit);
      buildCameraRig(e);
    });
    steps.add([b](platform::Engine& e) {
      buildTrack(e, b->kit);
      // Read when this step runs, so the switch must be on before then to count for this scene.
      if (e.globals().get<AutoplaySwitch>().on) e.createObject("Autoplay").addComponent<Autoplay>();
    });
  });
}

}  // namespace

void registerWorlds(platform::Engine& engine) {
  for (const std::string& name : worldSceneNames()) registerWorld(engine, name);
}

void enableAutoplay(platform::Engine& engine) { engine.globals().get<AutoplaySwitch>().on = true; }

}  // namespace scenes
