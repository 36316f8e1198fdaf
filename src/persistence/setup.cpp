/*
 * Installs the engine's services, builds the progress store from them, and lets the state dump
 * find that store through the engine's globals.
 */
#include "persistence/setup.h"

#include <memory>

#include "persistence/progress_store.h"
#include "persistence/progress_text.h"
#include "platform/core/engine.h"

namespace persistence {

void setUpServices(platform::Engine& engine, platform::ServiceSet services) {
  using namespace platform;
  // Must come first: the store's constructor arguments below are fetched from these services.
  platform::installServices(engine, std::move(services));
  engine.globals().set<ProgressStore>(
      std::make_unique<ProgressStore>(engine.services().need<PrefsStore>(), engine.log(),
                                      engine.services().need<Device>().uniqueIdentifier()));
  engine.addStateSection(
      "progress",
      [](Engine& e) {
        // Uses find because progress() would assert or create an in-memory store when none is set.
        const auto* store = e.globals().find<ProgressStore>();
        return store ? dumpProgress(*store) : Json::object();
      },
      /*alsoInGlobals=*/true);
}

}  // namespace persistence
