/*
 * Gathers the game's registration calls into one, so a program sets up an engine with registerAll
 * before it loads a scene by name. The scenes are registered first, then the sections for run,
 * audio, pickups, flow, social and online state, and last the race support.
 */
#include "scenes/register.h"

#include "audio/sound_requests.h"
#include "audio/switch_sections.h"
#include "flow/state_sections.h"
#include "names/scene_names.h"
#include "pickups/state_sections.h"
#include "platform/core/engine.h"
#include "run/state_sections.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/online_sections.h"
#include "scenes/race.h"
#include "scenes/story/demo_scene.h"
#include "scenes/story/logo_scene.h"
#include "scenes/story/story_scenes.h"
#include "scenes/world/world_scene.h"
#include "social/state_sections.h"

namespace scenes {

void registerAll(platform::Engine& engine) {
  registerDemo(engine);
  registerLogo(engine);
  registerMenu(engine);
  registerStoryScenes(engine);
  registerWorlds(engine);
  run::registerStateSections(engine);
  audio::registerStateSections(engine);
  pickups::registerStateSections(engine);
  audio::registerSwitchSections(engine);
  flow::registerStateSections(engine);
  social::registerStateSections(engine);
  registerOnlineSections(engine);
  registerRaces(engine);
}

// This names a scene to load but does not load it; registerAll has to come first.
std::string firstScene() { return std::string(names::scene::Logo); }

}  // namespace scenes
