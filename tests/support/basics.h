// Pieces the fixture scenes share: the engine set up with stand-in services, and templates that
// count the copies made of them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "persistence/progress.h"
#include "persistence/setup.h"
#include "platform/core/engine.h"
#include "platform/services/prefs.h"

namespace fixtures {

// Sets the engine up as every front end does (persistence/setup.h), with the stand-in services
// (stores in memory, a fixed clock, no network) and two changes for tests: ads that never load,
// so no house ad covers a panel unless a test puts the house ads in, and the device "local", as
// the tests' stores have always been written under. `adjust` may replace more first (a store or
// a device of the test's own). Returns the progress store.
inline persistence::ProgressStore& installProgress(
    platform::Engine& e, const std::function<void(platform::ServiceSet&)>& adjust = {}) {
  platform::ServiceSet services = platform::standInServices();
  services.ads = std::make_unique<platform::FakeAds>();
  services.device = std::make_unique<platform::FixedDevice>("local");
  if (adjust) adjust(services);
  persistence::setUpServices(e, std::move(services));
  return persistence::progress(e);
}

// For installProgress: a store written under the device `id`.
inline std::function<void(platform::ServiceSet&)> onDevice(std::string id) {
  return [id = std::move(id)](platform::ServiceSet& s) {
    s.device = std::make_unique<platform::FixedDevice>(id);
  };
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
