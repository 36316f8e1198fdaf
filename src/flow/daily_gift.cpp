#include "flow/daily_gift.h"

#include <memory>
#include <string_view>

#include "audio/audios_manager.h"
#include "flow/date_text.h"
#include "flow/online_time.h"
#include "names/sounds.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "persistence/saturating.h"
#include "persistence/stored_coins.h"
#include "platform/core/engine.h"
#include "social/online.h"

namespace flow {

namespace {

struct GiftRow {
  int gold;
  std::string_view text;
};

constexpr std::array<GiftRow, 5> kGifts = {{
    {300, "DAY 1: Your bonus + 300 Golds"},
    {900, "DAY 2: Your bonus + 900 Golds"},
    {1500, "DAY 3: Your bonus + 1500 Golds"},
    {2000, "DAY 4: Your bonus + 2000 Golds"},
    {5000, "DAY 5: Your bonus + 5000 Golds"},
}};

const std::array<std::string, 5> kDayNames = {"1 Day", "2 Day", "3 Day", "4 Day", "5 Day"};
const std::array<std::string, 5> kGiftInfos = {"300 GOlD", "900 GOlD", "1500 GOlD", "2000 GOlD",
                                               "5000 GOlD"};

constexpr double kPanelDelay = 3;
constexpr double kPanelSeconds = 4;
// The time service's answer is a small object; anything larger is not it.
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

// Process-wide: an unreadable stored date is logged once, not at every visit to the menu.
struct UnreadableDateLogged {
  bool done = false;
};

}  // namespace

DailyGift::DailyGift() : OnlineTimeUrl(kOnlineTimeUrl) {}

// --- Creation: decide whether a gift is due

void DailyGift::onCreate() {
  if (giftProgress) giftProgress->setActive(false);
  if (store().hasKey(persistence::keys::Coins)) coinGift = store().getInt(persistence::keys::Coins);
  Start([this](int index) { payment(index); }, MaxDayCount, kDayNames, kGiftInfos);
}

void DailyGift::Start(std::function<void(int)> callback, int /*_MaxDaysCount*/,
                      const std::array<std::string, 5>& /*dayNames*/,
                      const std::array<std::string, 5>& /*giftInfos*/) {
  Load();
  if (callback) OnUserWantGift = std::move(callback);
  if (UseOnlineTime) {
    // The frame loop goes on; the decision (and the first frame's payment) waits for the answer.
    waiting_ = true;
    startRoutine(onlineTime());
    return;
  }
  const social::OnlineClient* service = social::onlineClient(engine());
  if (service && service->online() && engine().services().find<platform::Http>()) {
    waiting_ = true;
    startRoutine(serverTime(service->timeUrl()));
    return;
  }
  decide(clock().now());
}

void DailyGift::decide(const platform::DateTime& today) {
  const platform::DateTime yesterday = today.addDays(-1);
  if (yesterday.sameDate(LastGiftDateTime)) {
    CanUserGetGift = true;
  } else if (today.sameDate(LastGiftDateTime)) {
    CanUserGetGift = false;
    return;
  } else {
    CanUserGetGift = true;
    DaysCount = 0;
  }
  ShowPanelBonus();
}

void DailyGift::Load() {
  DaysCount = store().getInt(persistence::keys::DaysCount);
  // A count outside the series (a damaged or edited store) starts it again: past its end no day
  // would ever pay again, below 0 the days would pay nothing until it came back.
  if (DaysCount < 0 || DaysCount >= MaxDayCount) DaysCount = 0;
  if (!store().hasKey(persistence::keys::LastGiftDateTime)) return;
  const std::string text = store().getString(persistence::keys::LastGiftDateTime);
  // Written in the device's language: after a change of language try English as well, and
  // failing both, count it as no gift yet.
  auto date = clock().parseLongDate(text);
  if (!date) date = platform::LongDates("en_US").parse(text);
  if (date) {
    LastGiftDateTime = *date;
    return;
  }
  LastGiftDateTime = platform::DateTime{};
  auto& logged = engine().globals().get<UnreadableDateLogged>();
  if (!logged.done)
    engine().log().write(
        "daily gift: the stored date of the last gift cannot be read; a first "
        "day's gift is due");
  logged.done = true;
}

// --- Online time

platform::Routine DailyGift::onlineTime() {
  platform::Http& http = engine().services().need<platform::Http>();
  const platform::HttpHandle request = http.get(
      OnlineTimeUrl,
      {.timeoutMs = static_cast<long>(kOnlineTimeWait * 1000), .maxBytes = kMaxAnswerBytes});
  const double deadline = time().unscaledTime() + kOnlineTimeWait;
  // Named, not a temporary of the co_await (see waitUntil).
  const auto answeredOrLate = [this, request, deadline] {
    return request->done() || time().unscaledTime() >= deadline;
  };
  co_await platform::waitUntil(answeredOrLate);
  if (!request->done()) {
    timeUnavailable("no answer in time");
    co_return;
  }
  if (!request->error().empty()) {
    timeUnavailable(request->error());
    co_return;
  }
  waiting_ = false;
  if (const auto today = readOnlineTime(request->text())) {
    onlineToday_ = today;
    decide(*today);
  } else {
    // An answer without a date leaves no gift due and restarts the series.
    CanUserGetGift = false;
    DaysCount = 0;
  }
  if (firstFrameDue_) firstFrame();
}

// The service's day when it answers in time; otherwise the device's, as without a service.
platform::Routine DailyGift::serverTime(std::string url) {
  platform::Http& http = engine().services().need<platform::Http>();
  const platform::HttpHandle request = http.get(
      url, {.timeoutMs = static_cast<long>(kServerTimeWait * 1000), .maxBytes = kMaxAnswerBytes});
  const double deadline = time().unscaledTime() + kServerTimeWait;
  const auto answeredOrLate = [this, request, deadline] {
    return request->done() || time().unscaledTime() >= deadline;
  };
  co_await platform::waitUntil(answeredOrLate);
  waiting_ = false;
  std::optional<platform::DateTime> today;
  if (request->done() && request->error().empty()) today = readOnlineTime(request->text());
  if (today) {
    onlineToday_ = today;
    decide(*today);
  } else {
    engine().log().write("daily gift: no time from the games service; the device's clock decides");
    decide(clock().now());
  }
  if (firstFrameDue_) firstFrame();
}

// No gift and no panel, and the stored series stays as it was.
void DailyGift::timeUnavailable(const std::string& why) {
  waiting_ = false;
  firstFrameDue_ = false;
  CanUserGetGift = false;
  if (giftText) giftText->setText(kNoInternet);
  if (giftProgress) giftProgress->setActive(false);
  // The address carries the account name: it stays out of the log.
  engine().log().write("daily gift: online time unavailable: " + why);
}

// --- First frame: pay a due gift

void DailyGift::onStart() {
  if (waiting_) {
    firstFrameDue_ = true;
    return;
  }
  firstFrame();
}

void DailyGift::firstFrame() {
  firstFrameDue_ = false;
  GetGift();
  const int d = store().getInt(persistence::keys::DaysCount);
  if (d >= 1 && d <= static_cast<int>(kGifts.size()) && giftText)
    giftText->setText(std::string(kGifts[static_cast<std::size_t>(d - 1)].text));
}

void DailyGift::GetGift() {
  if (CanUserGetGift) {
    if (OnUserWantGift) OnUserWantGift(DaysCount);
    const int next = persistence::saturatingAdd(DaysCount, 1);
    DaysCount = next >= MaxDayCount || next < 1 ? 0 : next;
    LastGiftDateTime = onlineToday_ ? *onlineToday_ : clock().now();
    CanUserGetGift = false;
  }
  Save();
}

void DailyGift::Save() {
  store().setInt(persistence::keys::DaysCount, DaysCount);
  store().setString(persistence::keys::LastGiftDateTime, clock().longDate(LastGiftDateTime));
}

// Gold goes onto the total as stored now: the missions list may have paid in this same frame.
void DailyGift::payment(int index) {
  if (index < 0 || index >= static_cast<int>(kGifts.size())) return;
  const GiftRow& row = kGifts[static_cast<std::size_t>(index)];
  if (giftText) giftText->setText(std::string(row.text));
  persistence::addStoredCoins(store(), row.gold);
}

// --- Panel

void DailyGift::ShowPanelBonus() { startRoutine(panelBonus()); }

platform::Routine DailyGift::panelBonus() {
  co_await platform::waitSeconds(kPanelDelay);
  if (giftProgress) giftProgress->setActive(true);
  if (auto* audio = audio::AudiosManager::instance(engine()))
    audio->PlayingSound(names::sound::Push);
  co_await platform::waitSeconds(kPanelSeconds);
  if (giftProgress) giftProgress->setActive(false);
}

// --- Helpers

const platform::Clock& DailyGift::clock() { return engine().services().need<platform::Clock>(); }

persistence::ProgressStore& DailyGift::store() { return persistence::progress(engine()); }

}  // namespace flow
