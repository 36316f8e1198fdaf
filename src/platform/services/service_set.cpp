/*
 * Moves the services of a set into the engine's registry, each under its interface type, then adds
 * the system that pumps them.
 */
#include "platform/services/service_set.h"

#include "platform/core/assertion.h"
#include "platform/core/engine.h"
#include "platform/services/service_pump.h"

namespace platform {

namespace {

template <class T>
void put(Registry& services, std::unique_ptr<T> service) {
  // An empty pointer registers nothing, which is how capture and clipboard may be left out.
  if (service) services.set<T>(std::move(service));
}

}  // namespace

void installServices(Engine& engine, ServiceSet set) {
  SPUD_ASSERT(set.prefs && set.files && set.device && set.clock && set.http && set.phone && set.ads,
              "a service set without one of the services every front end provides");
  Registry& services = engine.services();
  put(services, std::move(set.prefs));
  put(services, std::move(set.files));
  put(services, std::move(set.device));
  put(services, std::move(set.clock));
  put(services, std::move(set.http));
  put(services, std::move(set.phone));
  put(services, std::move(set.ads));
  put(services, std::move(set.capture));
  put(services, std::move(set.clipboard));
  // The pump's hooks fetch Http, Ads and PrefsStore from this registry, so those go in first.
  engine.system<ServicePump>();
}

}  // namespace platform
