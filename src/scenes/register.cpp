/*
 * Registers the scenes and then the state sections of the other modules with one engine, and names
 * the scene to open first.
 */
#include "scenes/register.h"

#include "audio/sound_requests.h"
#include "audio/switch_sections.h"
#include "flow/state_sections.h"
#include "names/scene_names.h"
#include "pickups/state_sections.h"
#include "platform/engine.h"
#include "run/state_sections.h"
#include "scenes/demo_scene.h"
#include "scenes/logo_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/story_scenes.h"
#include "scenes/world_scene.h"
#include "social/state_sections.h"

namespace scenes {

// Each module does its own registering, so a new scene or section takes effect only once its call
// is reached from here.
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
}

// This must be a name that registerAll has registered.
std::string firstScene() { return std::string(names::scene::Logo); }

}  // namespace scenes
