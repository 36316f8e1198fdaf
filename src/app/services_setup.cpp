#include "app/services_setup.h"

#include "platform/engine.h"

namespace app {

bool setupServices(platform::Engine& /*engine*/, const Options& /*options*/, std::string& /*error*/) {
  return true;
}

bool applySets(platform::Engine& /*engine*/, const Options& options, std::string& error) {
  if (!options.sets.empty()) {
    error = "--set needs the progress store, which this build does not have yet";
    return false;
  }
  return true;
}

}  // namespace app
