// A finger's tap on a named interface element in the next frame, as an input script's "tap NAME".
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/systems/ui.h"

namespace scenes_test {

// False when no element of that name is on screen to be tapped.
inline bool tapNamed(platform::HeadlessRunner& runner, platform::Engine& engine,
                     const std::string& name) {
  platform::ScriptEvent e;
  e.frame = engine.frame() + 1;
  e.kind = platform::ScriptEvent::Kind::Tap;
  e.object = name;
  runner.setLocator(platform::locateUiElement);
  runner.setScript(platform::InputScript{{e}});
  runner.step();
  return !engine.log().contains("no UI element named '" + name + "'");
}

}  // namespace scenes_test
