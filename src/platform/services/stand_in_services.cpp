// The stand-ins apart from installServices(): the browser build has no FakeHttp or FakePhone.
#include "platform/services/service_set.h"

namespace platform {

ServiceSet standInServices() {
  ServiceSet s;
  s.prefs = std::make_unique<MemoryPrefs>();
  s.files = std::make_unique<MemoryFiles>();
  s.device = std::make_unique<FixedDevice>("headless");
  s.clock = std::make_unique<FixedClock>();
  s.http = std::make_unique<FakeHttp>();
  s.phone = std::make_unique<FakePhone>();
  s.ads = std::make_unique<HouseAds>();
  s.capture = std::make_unique<PlainCapture>(1080, 1920);
  s.clipboard = std::make_unique<MemoryClipboard>();
  return s;
}

}  // namespace platform
