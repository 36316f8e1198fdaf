// The daily gift: gold once per calendar day over a five-day series, paid at the first frame of
// its scene, with a panel that pops up for a few seconds. Days come from the device clock or,
// with UseOnlineTime, from the online time service. With a games service configured, its time
// decides the day when it answers, so a phone's clock set back and forth pays no extra gifts.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/services/clock.h"
#include "platform/services/http.h"
#include "platform/systems/ui.h"

namespace persistence {
class ProgressStore;
}

namespace flow {

class DailyGift : public platform::Behaviour {
 public:
  bool LockeInActiveGifts = false;
  bool UseOnlineTime = false;
  bool ChangeDayName = false;
  bool ChangeGiftInfo = false;
  int DaysCount = 0;
  int MaxDayCount = 5;
  platform::DateTime LastGiftDateTime{};
  bool CanUserGetGift = false;
  std::function<void(int)> OnUserWantGift;
  std::string OnlineTimeUrl;
  int coinGift = 0;
  platform::Handle<platform::Text> giftText;
  platform::Handle<platform::GameObject> giftProgress;

  // The bounded wait for the online time, on the engine's unscaled clock.
  static constexpr double kOnlineTimeWait = 5;
  // The games service's time is waited for less: without it the device's clock decides.
  static constexpr double kServerTimeWait = 3;
  static constexpr const char* kNoInternet = "Error: no Internet connection!";

  DailyGift();

  void onCreate() override;
  void onStart() override;

  void Start(std::function<void(int)> callback, int _MaxDaysCount,
             const std::array<std::string, 5>& dayNames,
             const std::array<std::string, 5>& giftInfos);
  void GetGift();
  void Save();
  void Load();
  void ShowPanelBonus();

  // Still waiting for the online time service.
  bool waitingForTime() const { return waiting_; }

 private:
  void decide(const platform::DateTime& today);
  void firstFrame();
  void payment(int index);
  platform::Routine onlineTime();
  platform::Routine serverTime(std::string url);
  platform::Routine panelBonus();
  void timeUnavailable(const std::string& why);
  const platform::Clock& clock();
  persistence::ProgressStore& store();

  bool waiting_ = false;
  bool firstFrameDue_ = false;
  // Today as the online time service told it; the gift's date then comes from it too.
  std::optional<platform::DateTime> onlineToday_;
};

}  // namespace flow
