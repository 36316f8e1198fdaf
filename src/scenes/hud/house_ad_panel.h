// The house ad over the game over: the desktop and headless front ends have no ad network, so
// their advertising service (HouseAds) only keeps the ad's state, and this draws it as a phone
// would show a full-screen ad: a panel over everything with a countdown and a close button.
// With any other service (a real network draws its own ads) the panel stays hidden.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace platform {
class HouseAds;
}

namespace scenes {

class HouseAdPanel : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> panel;
  platform::Handle<platform::Text> countdown;

  void onTick() override;
  // The close button: the ad goes, and the service asks for the next one.
  void close();

  // "CLOSES IN 3": whole seconds left, rounded up, so the count never shows 0 while it shows.
  static std::string countdownText(float secondsLeft);

 private:
  platform::HouseAds* houseAds();
};

}  // namespace scenes
