// The shop's reward button: a rewarded advert, then a draw of gold shown in the reward window.
#include <array>
#include <string_view>

#include "audio/audios_manager.h"
#include "flow/shop_menu.h"
#include "names/sounds.h"
#include "persistence/progress.h"
#include "persistence/stored_coins.h"
#include "platform/core/engine.h"

namespace flow {

namespace {

struct Prize {
  int gold;
  std::string_view text;
};

// The draw covers the first five; the sixth stays in the table but is never drawn.
constexpr std::array<Prize, 6> kPrizes = {{
    {150, "You won 150 gold!"},
    {100, "You won 100 gold!"},
    {250, "You won 250 gold!"},
    {300, "You won 300 gold!"},
    {500, "You won 500 gold!"},
    {1500, "You won 1500 gold!"},
}};
constexpr int kDrawn = 5;
constexpr double kRevealDelay = 1.7;
constexpr double kWindowSeconds = 3;

}  // namespace

void ShopMenu::RewardVideo() {
  // One advert at a time: the button is gone until the reward decides whether it comes back.
  if (rewardButton) rewardButton->setActive(false);
  startRoutine(advert());
}

platform::Routine ShopMenu::advert() {
  if (rewardAdvert) rewardAdvert->setActive(true);
  co_await platform::waitSeconds(kAdvertSeconds);
  if (rewardAdvert) rewardAdvert->setActive(false);
  startRoutine(Reward());
}

// The prize is paid as it is drawn and named: the window only shows it, and a player who closes
// the shop and leaves the menu before it is gone keeps the gold. Onto the total as stored now.
platform::Routine ShopMenu::Reward() {
  const Prize& prize = kPrizes[static_cast<std::size_t>(engine().random().range(0, kDrawn))];
  if (rewardInfo) rewardInfo->setText(std::string(prize.text));
  persistence::addStoredCoins(persistence::progress(engine()), prize.gold);
  co_await platform::waitSeconds(kRevealDelay);
  if (rewardWindow) rewardWindow->setActive(true);
  if (auto* audio = audio::AudiosManager::instance(engine()))
    audio->PlayingSound(names::sound::Push);
  co_await platform::waitSeconds(kWindowSeconds);
  if (rewardWindow) rewardWindow->setActive(false);
  if (rewardButton) rewardButton->setActive(engine().random().range(0, 2) == 0);
}

}  // namespace flow
