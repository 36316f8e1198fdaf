#include "scenes/register.h"

#include "platform/engine.h"
#include "scenes/demo_scene.h"

namespace scenes {

void registerAll(platform::Engine& engine) { registerDemo(engine); }

std::string firstScene() { return "Demo"; }

}  // namespace scenes
