// Pieces the fixture scenes share: the progress store in memory, and templates that count the
// copies made of them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/services/prefs.h"

namespace fixtures {

// The engine's progress store, over a preference store in memory.
inline persistence::ProgressStore& installProgress(platform::Engine& e) {
  e.services().set<platform::PrefsStore>(std::make_unique<platform::MemoryPrefs>());
  return persistence::progress(e);
}

// How many copies of each template were made, by template name.
using BuildCounts = std::map<std::string, int>;

// An empty object named `name` that counts each copy in `counts`.
inline platform::Prefab countingPrefab(const std::string& name,
                                       std::shared_ptr<BuildCounts> counts) {
  return platform::Prefab(name, [name, counts](platform::Engine& e) -> platform::GameObject& {
    ++(*counts)[name];
    return e.createObject(name);
  });
}

}  // namespace fixtures
