#include "scenes/logo_scene.h"

#include <memory>

#include "flow/logo_show.h"
#include "names/scene_names.h"
#include "scenes/scene_loader_rig.h"
#include "scenes/ui_kit.h"
#include "scenes/world_asset_cache.h"

namespace scenes {

void registerLogo(platform::Engine& engine) {
  engine.scenes().registerSimple(std::string(names::scene::Logo), [](platform::Engine& e) {
    const auto icons = iconSheet(e);
    const UiKit ui(e, icons);
    auto& screen = ui.fill("LogoScreen", nullptr, {0.98f, 0.76f, 0.24f, 1}, false);
    // Shown at 360 units, over five cells: drawn at three, not stretched from the sheet's one.
    ui.icon("LogoPotato", &screen, {0.5f, 0.5f}, {0, 230}, 360, icons->large("Potato", 3));
    ui.shadowLabel("LogoTitle", &screen, {0.5f, 0.5f}, {0, -60}, {1000, 200}, "SPUD RUN", 180);
    screen.addComponent<flow::LogoShow>();
    buildSceneLoader(ui);
  });
}

}  // namespace scenes
