/*
 * Registers a builder that lays an icon and a title over a full-screen colour, puts the show's
 * behaviour on that panel and adds the scene loader.
 */
#include "scenes/story/logo_scene.h"

#include <memory>

#include "flow/logo_show.h"
#include "names/icons.h"
#include "names/scene_names.h"
#include "scenes/scene_loader_rig.h"
#include "scenes/ui/kit.h"
#include "scenes/world/asset_cache.h"

namespace scenes {

void registerLogo(platform::Engine& engine) {
  engine.scenes().registerSimple(std::string(names::scene::Logo), [](platform::Engine& e) {
    // Held in a local because both the kit and the larger potato picture below draw on the same
    // sheet.
    const auto icons = iconSheet(e);
    const UiKit ui(e, icons);
    auto& screen = ui.fill("LogoScreen", nullptr, {0.98f, 0.76f, 0.24f, 1}, false);
    // Shown at 360 units, over five cells: drawn at three, not stretched from the sheet's one.
    ui.icon("LogoPotato", &screen, {.offset = {0, 230}, .size = {360, 360}},
            icons->large(names::icon::Potato, 3));
    ui.shadowLabel("LogoTitle", &screen, {.offset = {0, -60}, .size = {1000, 200}}, "SPUD RUN",
                   {.size = 180});
    screen.addComponent<flow::LogoShow>();
    buildSceneLoader(ui);
  });
}

}  // namespace scenes
