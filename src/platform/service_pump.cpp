#include "platform/service_pump.h"

#include "platform/ads.h"
#include "platform/background_jobs.h"
#include "platform/http.h"
#include "platform/prefs.h"

namespace platform {

void ServicePump::afterInput() {
  if (auto* http = engine_.services().find<Http>()) http->poll();
  // Ads run on real time: a paused game (time scale 0) still counts the panel down.
  if (auto* ads = engine_.services().find<Ads>()) ads->update(engine_.time().unscaledDeltaTime());
  if (auto* jobs = engine_.services().find<BackgroundJobs>()) jobs->collect();
}

void ServicePump::endOfFrame() {
  if (auto* prefs = engine_.services().find<PrefsStore>()) prefs->commitFrame();
}

}  // namespace platform
