#include "persistence/progress.h"

#include <memory>

#include "platform/core/assertion.h"
#include "platform/core/engine.h"
#include "platform/services/prefs.h"

namespace persistence {

namespace {

// Where a release build keeps the progress of an engine that was never set up.
struct UnsavedPrefs {
  platform::MemoryPrefs prefs;
};

}  // namespace

ProgressStore& progress(platform::Engine& engine) {
  if (auto* store = engine.globals().find<ProgressStore>()) return *store;
  SPUD_ASSERT(false, "no progress store is set up (persistence/setup.h)");
  // A release build plays on, and says so once: nothing of this run is kept.
  engine.log().write("progress: no progress store is set up; this run's progress is not saved");
  return engine.globals().set<ProgressStore>(std::make_unique<ProgressStore>(
      engine.globals().get<UnsavedPrefs>().prefs, engine.log(), std::string("local")));
}

}  // namespace persistence
