#include "flow/menu.h"

#include <algorithm>
#include <limits>
#include <string>

#include "audio/haptics.h"
#include "flow/score_text.h"
#include "names/scene_names.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "persistence/saturating.h"
#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "platform/systems/audio.h"
#include "run/run_state.h"

namespace flow {

namespace keys = persistence::keys;

const std::array<Menu::Track, 4> Menu::kTracks = {{
    {keys::MagnetLevel, &Menu::magLevel, &Menu::magnetP, &Menu::tMagnit},
    {keys::BootsLevel, &Menu::botLevel, &Menu::ShouseP, &Menu::tShouses},
    {keys::CarpetLevel, &Menu::koverLevel, &Menu::KoverP, &Menu::tKover},
    {keys::DoubleCoinsLevel, &Menu::dcLevel, &Menu::dcP, &Menu::tdoublecoin},
}};

// --- First frame

void Menu::onStart() {
  // A run left from its pause panel keeps the clock stopped; the menu's animations, timed
  // panels and waits need it running.
  engine().time().setTimeScale(1);
  run::runState(engine()).pause = false;

  show(backgroundBar, false);
  show(playButton, true);
  show(settingpage, false);
  setText(coins, std::to_string(store().getInt(keys::Coins)));
  setText(goBScore, scoreText(store().getFloat(keys::HighScore)));
  setText(potatoCount, std::to_string(store().getInt(keys::Potatos)));
  // The very first start records the sound as on.
  if (!store().hasKey(keys::Mute)) uMute();
  PowerUpdate();
}

// --- Frame tick

void Menu::onTick() {
  // Each press counts once, also one that begins and ends within a frame; a held key opens the
  // quit panel once, rather than opening and closing it frame after frame.
  if (engine().input().keyPressed(platform::Key::Escape)) backKey();
  // The totals follow purchases while the store is open.
  if (storeWindow && storeWindow->activeSelf() && store().hasKey(keys::Coins)) refreshTotals();
}

void Menu::backKey() {
  // On the quit panel the back key answers No.
  if (quitPanel && quitPanel->activeSelf()) {
    QuitNo();
    return;
  }
  show(mainPanel, false);
  show(quitPanel, true);
  show(storeWindow, false);
  show(characterStore, false);
  show(achivementPanel, false);
}

void Menu::refreshTotals() {
  setText(coins, std::to_string(store().getInt(keys::Coins)));
  setText(potatoCount, std::to_string(store().getInt(keys::Potatos)));
}

// --- Upgrades

// A level stored outside the steps (a damaged or edited store) reads as the nearest one: below
// 0 as never bought, past the top as full. The track then shows what a press will do.
void Menu::PowerUpdate() {
  for (const Track& t : kTracks) {
    this->*t.level = store().hasKey(t.key) ? std::clamp(store().getInt(t.key), 0, kMaxLevel) : 0;
    showTrack(t);
  }
}

// The bar shows the level, the label the next level's price, or "Full!" at the top.
void Menu::showTrack(const Track& t) {
  const int level = this->*t.level;
  if (const Bar& bar = this->*t.bar) bar->setFillAmount(static_cast<float>(level) / kMaxLevel);
  setText(this->*t.price, level == kMaxLevel
                              ? "Full!"
                              : std::to_string(kLevelPrices[static_cast<std::size_t>(level)]));
}

// One press buys at most the next level, paid from the coins stored now; the level and the coins
// are written in the same frame, so they reach storage together.
void Menu::buyNextLevel(const Track& t) {
  const int level = this->*t.level;
  if (level >= 0 && level < kMaxLevel) {
    const int price = kLevelPrices[static_cast<std::size_t>(level)];
    const int have = store().getInt(keys::Coins);
    if (have >= price) {
      store().setInt(t.key, level + 1);
      store().setInt(keys::Coins, persistence::saturatingAdd(have, -price));
      audio::vibrate(engine(), audio::kPurchaseVibrationMs);
    }
  }
  PowerUpdate();
}

void Menu::MagnetUp() { buyNextLevel(kTracks[0]); }
void Menu::ShousUp() { buyNextLevel(kTracks[1]); }
void Menu::KoverUp() { buyNextLevel(kTracks[2]); }
void Menu::DoubleUp() { buyNextLevel(kTracks[3]); }

void Menu::LifesBuy() {
  const int have = store().getInt(keys::Coins);
  const int potatoes = store().getInt(keys::Potatos);
  // A count already at the top (a tampered store) could take the coins and give nothing.
  if (have < kPotatoPrice || potatoes == std::numeric_limits<int>::max()) return;
  store().setInt(keys::Potatos, potatoes + 1);
  store().setInt(keys::Coins, persistence::saturatingAdd(have, -kPotatoPrice));
  audio::vibrate(engine(), audio::kPurchaseVibrationMs);
}

// --- Sound switch and pages

void Menu::uMute() {
  store().setInt(keys::Mute, 1);
  if (bAudio) bAudio->setMute(false);
}

void Menu::Mute() {
  store().setInt(keys::Mute, 0);
  if (bAudio) bAudio->setMute(true);
}

void Menu::settingfun() { show(settingpage, true); }
void Menu::settingfuncloes() { show(settingpage, false); }

void Menu::QuitNo() {
  show(quitPanel, false);
  show(mainPanel, true);
}

void Menu::Quit() {
  store().save();
  engine().quit();
}

// --- Play

void Menu::Play() {
  show(backgroundBar, true);
  startRoutine(StartGo());
}

platform::Routine Menu::StartGo() {
  show(playButton, false);
  const int roll = engine().random().range(1, 4);
  // The city world is never the play button's.
  async = engine().scenes().loadAsync(std::string(names::scene::kRolledWorlds[roll - 1]));
  const auto op = async;
  while (!op->isDone()) {
    setText(progressText, "Loading " + platform::formatF0(op->progress() * 100.0) + "%");
    if (lineBar) lineBar->setFillAmount(op->progress());
    co_await platform::nextFrame();
  }
  // Done: the scene manager switches to it at the start of the next frame.
  engine().log().write("Loading complete");
}

// --- Helpers

persistence::ProgressStore& Menu::store() { return persistence::progress(engine()); }

void Menu::show(const Object& o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

void Menu::setText(const Label& l, std::string text) {
  if (l) l->setText(std::move(text));
}

}  // namespace flow
