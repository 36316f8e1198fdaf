#include "persistence/progress.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/services/device.h"
#include "platform/services/prefs.h"

namespace persistence {

ProgressStore& progress(platform::Engine& engine) {
  if (auto* store = engine.globals().find<ProgressStore>()) return *store;
  auto* prefs = engine.services().find<platform::PrefsStore>();
  if (!prefs)
    prefs = &engine.services().set<platform::PrefsStore>(std::make_unique<platform::MemoryPrefs>());
  const auto* device = engine.services().find<platform::Device>();
  return engine.globals().set<ProgressStore>(std::make_unique<ProgressStore>(
      *prefs, engine.log(), device ? device->uniqueIdentifier() : std::string("local")));
}

}  // namespace persistence
