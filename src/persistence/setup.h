// The one set-up of an engine that runs the game, for every front end and the tests: the front
// end's services (platform::installServices), then the progress store over its preference store
// and device, with the "progress" section of the state dump.
#pragma once

#include "platform/services/service_set.h"

namespace platform {
class Engine;
}

namespace persistence {

void setUpServices(platform::Engine& engine, platform::ServiceSet services);

}  // namespace persistence
