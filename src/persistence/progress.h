// The engine's one progress store, as every game behaviour reaches it.
#pragma once

#include "persistence/progress_store.h"

namespace platform {
class Engine;
}

namespace persistence {

// The store set up for this engine; when none was (a bare test engine), one is made on first use
// over the engine's preference store (in memory if there is none) and its device identifier.
ProgressStore& progress(platform::Engine& engine);

}  // namespace persistence
