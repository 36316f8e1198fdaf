#include "platform/services/service_pump.h"

#include "platform/services/ads.h"
#include "platform/services/http.h"
#include "platform/services/prefs.h"

namespace platform {

void ServicePump::afterInput() {
  if (auto* http = engine_.services().find<Http>()) http->poll();
  // Ads run on real time: a paused game (time scale 0) still counts the panel down.
  if (auto* ads = engine_.services().find<Ads>()) ads->update(engine_.time().unscaledDeltaTime());
}

void ServicePump::endOfFrame() {
  if (auto* prefs = engine_.services().find<PrefsStore>()) prefs->commitFrame();
}

}  // namespace platform
