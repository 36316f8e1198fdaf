#include "scenes/menu/menu_scene.h"

#include <memory>

#include "audio/audios_manager.h"
#include "flow/menu.h"
#include "names/scene_names.h"
#include "platform/systems/audio.h"
#include "scenes/menu/parts.h"
#include "scenes/menu/social.h"
#include "scenes/music_rig.h"
#include "scenes/scene_loader_rig.h"
#include "scenes/sound_mix.h"
#include "scenes/ui/focus.h"
#include "scenes/world/theme.h"

namespace scenes {

namespace {

// What the build steps hand on to each other.
struct Build {
  WorldKitPtr kit;
  platform::Handle<platform::GameObject> runner;
};

// The sound manager of the menu, on the kept music.
void sound(platform::Engine& e, const WorldKitPtr& kit, flow::Menu& menu) {
  auto& o = e.createObject("AudiosManager");
  auto& m = o.addComponent<audio::AudiosManager>();
  for (const auto& [name, clip] : kit->sounds)
    m.musicClips.push_back({clip, name, soundVolume(name, *clip)});
  m.backgroundClip = kit->music;
  m.go = o;
  m.isMainMenu = true;
  m.sourcebg = musicSource(e, kit->music);
  menu.bAudio = m.sourcebg;
}

void interface(platform::Engine& e, const WorldKitPtr& kit, platform::GameObject* runner) {
  const UiKit ui(e, kit->icons);
  auto& canvas = ui.canvas("MenuCanvas");
  auto& menu = canvas.addComponent<flow::Menu>();
  sound(e, kit, menu);
  FocusNavigator& focus = ui.focusNavigator("MenuFocus");
  const MenuParts parts{ui, menu, canvas, kit, runner, &focus};
  buildMainPanel(parts, focus);
  buildStoreWindow(parts);
  buildMenuWindows(parts);
  // The board's button below the share and rate buttons, beside the world tour.
  addMenuSocial(ui, canvas, *menu.mainPanel, {1, 0}, {-125, 185});
  buildOnlineWindows(parts);
  buildSceneLoader(ui);
}

}  // namespace

void registerMenu(platform::Engine& engine) {
  engine.scenes().registerScene(std::string(names::scene::Menu), [](platform::SceneSteps& steps) {
    auto b = std::make_shared<Build>();
    // The farm's meshes, clips, pictures and sounds: the heaviest step.
    steps.add(
        [b](platform::Engine& e) { b->kit = makeWorldKit(e, themeFor(names::scene::FarmWorld)); });
    steps.add([b](platform::Engine& e) { b->runner = buildMenuBackdrop(e, b->kit); });
    steps.add([b](platform::Engine& e) { interface(e, b->kit, b->runner.get()); });
  });
}

}  // namespace scenes
