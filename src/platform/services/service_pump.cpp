#include "platform/services/service_pump.h"

#include "platform/services/ads.h"
#include "platform/services/background_jobs.h"
#include "platform/services/http.h"
#include "platform/services/prefs.h"

namespace platform {

void ServicePump::afterInput() {
  engine_.services().need<Http>().poll();
  // Ads run on real time: a paused game (time scale 0) still counts the panel down.
  engine_.services().need<Ads>().update(engine_.time().unscaledDeltaTime());
  // Only a front end with threads has them (the desktop's).
  if (auto* jobs = engine_.services().find<BackgroundJobs>()) jobs->collect();
}

void ServicePump::endOfFrame() { engine_.services().need<PrefsStore>().commitFrame(); }

}  // namespace platform
