/*
 * Runs a full-screen ad on timers: a request loads one, a loaded ad can be shown, and closing it
 * requests the next. A show call with nothing loaded at most starts a request.
 */
#include "platform/services/ads.h"

namespace platform {

void HouseAds::showFullScreen() {
  if (shown_) return;
  if (!loaded_) {
    request();
    return;
  }
  // Uses up the ad; left set, it would make the request() in close() return early.
  loaded_ = false;
  shown_ = true;
  timeLeft_ = kShowSeconds;
  ++shows_;
}

void HouseAds::update(float dt) {
  if (dt < 0) dt = 0;
  if (loading_) {
    loadLeft_ -= dt;
    if (loadLeft_ <= 0) {
      loading_ = false;
      loaded_ = true;
    }
  }
  if (shown_) {
    timeLeft_ -= dt;
    if (timeLeft_ <= 0) close();
  }
}

void HouseAds::close() {
  if (!shown_) return;
  shown_ = false;
  timeLeft_ = 0;
  request();
}

// A request while one is on its way or an ad waits changes nothing.
void HouseAds::request() {
  if (loading_ || loaded_) return;
  loading_ = true;
  loadLeft_ = kLoadSeconds;
  ++requests_;
}

void FakeAds::showFullScreen() {
  if (loaded) {
    loaded = false;
    ++shows;
  } else {
    ++requests;
  }
}

}  // namespace platform
