/*
 * Mirrors the advertising service on screen: each tick asks whether an ad is shown, switches the
 * panel only on a change, and rewrites the countdown.
 */
#include "scenes/hud/house_ad_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/services/ads.h"

namespace scenes {

platform::HouseAds* HouseAdPanel::houseAds() {
  // The cast gives null for any other kind of service, which the callers treat as no ad.
  return dynamic_cast<platform::HouseAds*>(&engine().services().need<platform::Ads>());
}

// Polled every frame: the service counts on real time, also while the game is paused.
void HouseAdPanel::onTick() {
  platform::HouseAds* ads = houseAds();
  const bool shown = ads && ads->shown();
  if (panel && panel->activeSelf() != shown) panel->setActive(shown);
  if (shown && countdown) countdown->setText(countdownText(ads->timeLeft()));
}

void HouseAdPanel::close() {
  if (platform::HouseAds* ads = houseAds()) ads->close();
  if (panel) panel->setActive(false);
}

std::string HouseAdPanel::countdownText(float secondsLeft) {
  // 2.1 gives 3; zero or less gives 1.
  const int whole = std::max(1, static_cast<int>(std::ceil(secondsLeft)));
  return "CLOSES IN " + std::to_string(whole);
}

}  // namespace scenes
