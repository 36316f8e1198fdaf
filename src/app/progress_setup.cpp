/*
 * Puts a progress store over the given preferences and device identifier into the engine's
 * globals, makes the service pump, and adds the store to the state dump.
 */
#include "app/progress_setup.h"

#include <memory>

#include "persistence/progress_store.h"
#include "persistence/progress_text.h"
#include "platform/core/engine.h"
#include "platform/services/device.h"
#include "platform/services/service_pump.h"

namespace app {

void installProgress(platform::Engine& engine, platform::PrefsStore& prefs,
                     const platform::Device& device) {
  using namespace platform;
  engine.globals().set<persistence::ProgressStore>(
      std::make_unique<persistence::ProgressStore>(prefs, engine.log(), device.uniqueIdentifier()));
  engine.system<ServicePump>();
  engine.addStateSection(
      "progress",
      [](Engine& e) {
        // Looked up anew at each dump; with no store the section is an empty object.
        const auto* store = e.globals().find<persistence::ProgressStore>();
        return store ? persistence::dumpProgress(*store) : Json::object();
      },
      /*alsoInGlobals=*/true);
}

}  // namespace app
