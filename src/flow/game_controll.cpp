#include "flow/game_controll.h"

#include <string>

#include "flow/score_text.h"
#include "names/scene_names.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "persistence/saturating.h"
#include "platform/core/engine.h"
#include "run/run_input.h"
#include "run/run_random.h"
#include "run/run_state.h"
#include "social/achievements.h"
#include "social/full_screen_ad.h"
#include "social/local_leaderboard.h"

namespace flow {

namespace {
using persistence::keys::Coins;
using persistence::keys::HighScore;
using persistence::keys::Potatos;

const platform::Color kWhite{1, 1, 1, 1};
const platform::Color kRed{1, 0, 0, 1};
const platform::Color kYellow{1, 0.92f, 0.016f, 1};

// The save-me offer lasts two seconds; its fill drains at half a unit per second.
constexpr float kOfferSeconds = 2;
constexpr float kFillDrain = 0.5f;
// The new-best flash only for runs past this distance.
constexpr float kFlashFrom = 50;
// Star thresholds: above each, one more star.
constexpr float kStarAbove[3] = {10, 50, 100};
// One game over in three asks for an ad: the roll of range (1, 4) that gives this.
constexpr int kAdRoll = 2;
}  // namespace

// --- First frame

void GameControll::onStart() {
  run::RunState& rs = run::runState(engine());
  engine().time().setTimeScale(1);
  dist = 0;
  rs.coin = 0;
  changeScorecolor = false;
  if (distance) distance->setColor(kWhite);
  rs.pause = false;
  rs.SaveMe = false;
  lifesave = false;
  saveMes_ = 0;
  lcoin = store().hasKey(Coins) ? store().getInt(Coins) : 0;
  GetPotato();
  sl = saveButton ? saveButton->getComponent<platform::Image>() : nullptr;
  setText(goNewcoins, std::to_string(store().getInt(Coins)));
  setText(goNewBScore, scoreText(store().getFloat(HighScore)));
}

void GameControll::GetPotato() {
  pCount = store().hasKey(Potatos) ? store().getInt(Potatos) : 0;
  setText(potatoCount, std::to_string(pCount));
  run::runState(engine()).getPotato = false;
}

// --- Frame tick: a death is noticed last, so the offer's countdown starts the frame after.

void GameControll::onTick() {
  saveMeCountdown();
  potatoRefresh();
  hudTexts();
  newBestFlash();
  deathHandling();
}

void GameControll::saveMeCountdown() {
  run::RunState& rs = run::runState(engine());
  if (!lifesave || !rs.iDie || rs.loadS || rs.SaveMe) return;
  const float f = time().deltaTime();
  show(SaveLifePanel, true);
  timerl += f;
  if (sl) sl->setFillAmount(sl->fillAmount() - f * kFillDrain);
  if (timerl < kOfferSeconds) return;
  timerl = 0;
  if (sl) sl->setFillAmount(1);
  show(SaveLifePanel, false);
  startRoutine(GameOver());
  rs.loadS = true;
}

void GameControll::potatoRefresh() {
  if (run::runState(engine()).getPotato) GetPotato();
}

void GameControll::hudTexts() {
  const run::RunState& rs = run::runState(engine());
  setText(coine, std::to_string(rs.coin));
  setText(distance, hudDistanceText(rs.Distance));
}

void GameControll::newBestFlash() {
  const float d = run::runState(engine()).Distance;
  if (!(d > kFlashFrom && d > store().getFloat(HighScore) && !changeScorecolor)) return;
  cc += time().deltaTime();
  // At exactly 1, 1.5, 2 and 2.5 the colour stays as it was.
  if (cc < 1) {
    if (distance) distance->setColor(kRed);
  } else if (cc > 1 && cc < 1.5f) {
    if (distance) distance->setColor(kWhite);
  } else if (cc > 1.5f && cc < 2) {
    if (distance) distance->setColor(kRed);
  } else if (cc > 2 && cc < 2.5f) {
    if (distance) distance->setColor(kWhite);
  } else if (cc > 2.5f) {
    if (distance) distance->setColor(kYellow);
    changeScorecolor = true;
    cc = 0;
  }
}

void GameControll::deathHandling() {
  run::RunState& rs = run::runState(engine());
  if (!rs.iDie) return;
  const int potatoes = store().getInt(Potatos);
  if (potatoes < 1 && !shown(GameOverPanel)) {
    show(MainMenuPanel, false);
    // The routine shows the game-over panel at once, so this starts it only once.
    startRoutine(GameOver());
    return;
  }
  if (potatoes > 0 && !lifesave) {
    show(MainMenuPanel, false);
    lifesave = true;
    rs.loadS = false;
  }
}

// --- Buttons

void GameControll::SaveLife() {
  run::RunState& rs = run::runState(engine());
  show(SaveLifePanel, false);
  store().setInt(Potatos, persistence::saturatingAdd(store().getInt(Potatos), -1));
  // The runner's movement revives it and runs the shield phase from these two flags.
  rs.iDie = false;
  rs.SaveMe = true;
  lifesave = false;
  ++saveMes_;
  GetPotato();
  show(MainMenuPanel, true);
  timerl = 0;
  if (sl) sl->setFillAmount(1);
}

void GameControll::isPause() {
  run::RunState& rs = run::runState(engine());
  // A death in the runner's tick hides the run panel, and this button with it, only at the next
  // tick here. A pause taken in between would freeze the save-me countdown (or the game over)
  // under a panel that covers the pause panel's continue button.
  if (rs.iDie) return;
  rs.pause = true;
  engine().time().setTimeScale(0);
}

void GameControll::isContinue() {
  engine().time().setTimeScale(1);
  run::runState(engine()).pause = false;
}

void GameControll::isRestart() {
  const int roll = engine().random().range(1, 4);
  // The city world is not among the rolled ones.
  engine().scenes().load(std::string(names::scene::kRolledWorlds[roll - 1]));
}

void GameControll::isMainMenu() { engine().scenes().load(std::string(names::scene::Menu)); }

// --- Game over

platform::Routine GameControll::GameOver() {
  run::runInput(engine()).over = true;
  dist = run::runState(engine()).Distance;
  showStars();
  show(GameOverPanel, true);
  engine().log().write("Win");
  maybeShowAd();
  show(powerPanel, false);
  bankCoins();
  scoreTexts();
  // In this frame, so the run's row is committed with its coins and best score.
  social::recordRun(engine(), dist, run::runState(engine()).coin, engine().scenes().activeName());
  // After the best score is stored: a run's score unlocks as the stored best does.
  social::achievementsAtGameOver(engine(), run::runState(engine()).coin, saveMes_);
  co_await platform::nextFrame();
}

void GameControll::showStars() {
  for (std::size_t i = 0; i < starsRate.size(); ++i) show(starsRate[i], dist > kStarAbove[i]);
}

void GameControll::maybeShowAd() {
  const int roll = run::runRandom(engine()).effects.range(1, 4);
  engine().log().write("selected number " + std::to_string(roll));
  if (roll == kAdRoll) social::showFullScreenAd(engine());
}

// The total read at run start plus this run's coins.
void GameControll::bankCoins() {
  const int coins = run::runState(engine()).coin;
  store().setInt(Coins, persistence::saturatingAdd(lcoin, coins));
  setText(goCoin, std::to_string(coins));
}

void GameControll::scoreTexts() {
  setText(goScore, scoreText(dist));
  // A tie keeps the stored best.
  if (dist > store().getFloat(HighScore)) store().setFloat(HighScore, dist);
  setText(goBScore, scoreText(store().hasKey(HighScore) ? store().getFloat(HighScore) : dist));
}

// --- Helpers

persistence::ProgressStore& GameControll::store() { return persistence::progress(engine()); }

bool GameControll::shown(const Object& panel) const { return panel && panel->activeSelf(); }

void GameControll::show(const Object& panel, bool on) {
  if (panel && panel->activeSelf() != on) panel->setActive(on);
}

void GameControll::setText(const Label& label, std::string text) {
  if (label) label->setText(std::move(text));
}

}  // namespace flow
