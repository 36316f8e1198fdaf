// The games service's windows in --dump-state (tests and the page wait on them): "board", the best
// runs window's tab and what its WORLD tab shows; "nameWindow", the name window and its field.
#pragma once

namespace platform {
class Engine;
}

namespace scenes {

void registerOnlineSections(platform::Engine& engine);

}  // namespace scenes
