// The engine's one progress store, as every game behaviour reaches it.
#pragma once

#include "persistence/progress_store.h"

namespace platform {
class Engine;
}

namespace persistence {

// The store set up for this engine (persistence/setup.h). None is a fault of the set-up: it stops
// a debug build; a release build logs it and keeps the run's progress in memory only.
ProgressStore& progress(platform::Engine& engine);

}  // namespace persistence
