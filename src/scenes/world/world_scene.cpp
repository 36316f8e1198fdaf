#include "scenes/world/world_scene.h"

#include <memory>
#include <utility>

#include "names/scene_names.h"
#include "platform/core/engine.h"
#include "run/run_random.h"
#include "scenes/hud/award_toast.h"
#include "scenes/hud/house_ad_builder.h"
#include "scenes/hud/hud_builder.h"
#include "scenes/hud/save_notice.h"
#include "scenes/race.h"
#include "scenes/world/autoplay.h"
#include "scenes/world/ghost_rig.h"
#include "scenes/world/rigs.h"
#include "scenes/world/runner_rig.h"
#include "scenes/world/theme.h"

namespace scenes {

namespace {

// What the build steps hand on to each other.
struct Build {
  WorldKitPtr kit;
  HudRefs hud;
  GhostPtr ghost;  // a race's, or none
};

}  // namespace

void registerWorld(platform::Engine& engine, const std::string& sceneName,
                   const std::string& themeName, WorldOptions options) {
  engine.scenes().registerScene(sceneName,
                                [sceneName, themeName, options](platform::SceneSteps& steps) {
                                  auto b = std::make_shared<Build>();
                                  // Meshes, clips, pictures and sounds first: the heaviest step.
                                  steps.add([b, themeName, sceneName](platform::Engine& e) {
                                    // A race armed for this world is this world's; any other world
                                    // is no race.
                                    Races& r = races(e);
                                    b->ghost = std::exchange(r.next, nullptr);
                                    if (b->ghost && b->ghost->world != sceneName) b->ghost.reset();
                                    r.lastCode.clear();
                                    b->kit = makeWorldKit(e, themeFor(themeName));
                                  });
                                  steps.add([b](platform::Engine& e) {
                                    buildSound(e, b->kit);
                                    b->hud = buildHud(e, b->kit);
                                    buildSaveNotice(e, b->kit->icons);
                                    buildAwardToast(e, b->kit->icons);
                                    buildHouseAd(e, b->kit);
                                  });
                                  steps.add([b](platform::Engine& e) {
                                    buildRunner(e, b->kit, b->hud);
                                    // After the runner, so a look-up by name or tag meets the
                                    // runner's parts first.
                                    if (b->ghost && b->hud.gc)
                                      buildGhost(e, b->kit, b->ghost, *b->hud.gc, b->hud.race);
                                    // The sway takes the run speed at its first frame: first-frame
                                    // hooks run in the order the objects were made, so after the
                                    // runner's, which sets the speed for the new run.
                                    buildLook(e, b->kit);
                                    buildZombie(e, b->kit);
                                    buildCameraRig(e);
                                  });
                                  steps.add([b, options](platform::Engine& e) {
                                    // The run's seed, before anything of the run draws from its
                                    // streams.
                                    run::beginRun(e);
                                    buildTrack(e, b->kit, options.segments);
                                    if (e.globals().get<AutoplaySwitch>().on)
                                      e.createObject("Autoplay").addComponent<Autoplay>();
                                  });
                                });
}

void registerWorlds(platform::Engine& engine) {
  for (std::string_view name : names::scene::kWorlds)
    registerWorld(engine, std::string(name), std::string(name));
}

void enableAutoplay(platform::Engine& engine) { engine.globals().get<AutoplaySwitch>().on = true; }

}  // namespace scenes
