/*
 * Passes the request to the engine's ad service and reports nothing back.
 */
#include "social/full_screen_ad.h"

#include "platform/core/engine.h"
#include "platform/services/ads.h"

namespace social {

void showFullScreenAd(platform::Engine& engine) {
  engine.services().need<platform::Ads>().showFullScreen();
}

}  // namespace social
