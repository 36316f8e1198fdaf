// The run core's sections of the state dump: "run" (every run-state field) and "runner".
#pragma once

namespace platform {
class Engine;
}

namespace run {

void registerStateSections(platform::Engine& engine);

}  // namespace run
