#include "social/full_screen_ad.h"

#include "platform/core/engine.h"
#include "platform/services/ads.h"

namespace social {

void showFullScreenAd(platform::Engine& engine) {
  if (auto* ads = engine.services().find<platform::Ads>()) {
    ads->showFullScreen();
    return;
  }
  engine.log().write("no advertising service: full-screen ad skipped");
}

}  // namespace social
