/*
 * Fetches the run's shared records from the engine's globals by type, and turns upgrade levels
 * into seconds.
 */
#include "run/run_state.h"

#include "platform/core/engine.h"
#include "run/run_input.h"

namespace run {

RunState& runState(platform::Engine& engine) { return engine.globals().get<RunState>(); }

RunInput& runInput(platform::Engine& engine) { return engine.globals().get<RunInput>(); }

float durationForLevel(int level) {
  switch (level) {
    case 1:
      return 15;
    case 2:
      return 20;
    case 3:
      return 25;
    case 4:
      return 30;
    case 5:
      return 35;
    // Levels are not clamped: 6 gives 10 seconds, not level 5's 35.
    default:
      return 10;
  }
}

}  // namespace run
