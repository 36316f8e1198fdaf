#include "run/stored_levels.h"

#include "persistence/progress_store.h"
#include "platform/engine.h"

namespace run {

// Looks the store up on every call, so one set up later is found by the next read.
int storedInt(platform::Engine& engine, std::string_view key) {
  const auto* store = engine.globals().find<persistence::ProgressStore>();
  return store ? store->getInt(key) : 0;
}

}  // namespace run
