/*
 * Asks each offer for its price on every late tick, compares it with the coin balance and gives
 * the button the face that fits, then runs down the shake and note timers. A press runs the
 * purchase first and judges it by its effect: a lower balance means bought, an unchanged one on a
 * button that was short means refused. Faces are repainted only when an offer's state changes,
 * while the timers move every frame.
 */
#include "scenes/menu/store_look.h"

#include <cmath>
#include <string>

#include "audio/audios_manager.h"
#include "names/sounds.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/core/fmath.h"
#include "scenes/ui/kit.h"
#include "scenes/ui/number_fit.h"

namespace scenes {

namespace {

// A full track's face: plain, so it reads as done rather than as a price.
constexpr platform::Color kFull{0.44f, 0.4f, 0.66f, 1};
// What the coins do not cover: greyed, still readable.
constexpr platform::Color kShort{0.5f, 0.5f, 0.58f, 1};

void play(platform::Engine& e, std::string_view sound) {
  if (auto* m = audio::AudiosManager::instance(e)) m->PlayingSound(sound);
}

}  // namespace

int StoreLook::coins() { return persistence::progress(engine()).getInt(persistence::keys::Coins); }

StoreLook::State StoreLook::stateOf(const Offer& o) {
  // An offer with no price function counts as full, just like one whose function returns none.
  const std::optional<int> price = o.price ? o.price() : std::nullopt;
  if (!price) return State::Full;
  return coins() >= *price ? State::Affordable : State::Short;
}

void StoreLook::press(std::size_t i, const std::function<void()>& buy) {
  if (i >= offers.size()) return;
  Offer& o = offers[i];
  const int before = coins();
  // Balance and state are both read before `buy` runs, because a purchase can change the coins and
  // the next price. A press on a full track that spends nothing gets neither sound nor note.
  const State was = stateOf(o);
  if (buy) buy();
  if (coins() < before) {
    play(engine(), names::sound::Buy);
    o.noteLeft = 0;
  } else if (was == State::Short) {
    refused(o);
  }
}

void StoreLook::refused(Offer& o) {
  play(engine(), names::sound::Deny);
  o.shake = kShakeSeconds;
  o.noteLeft = kNoteSeconds;
  // The note names the gap, not the price: a price of 500 with 380 coins gives 120.
  if (o.noteText && o.price) {
    if (const std::optional<int> price = o.price())
      o.noteText->setText("NEED " + shortNumber(std::to_string(*price - coins()), 5) + " MORE");
  }
}

void StoreLook::onStart() {
  // The built offset is kept as the point the shake swings around; every frame of the shake is
  // computed from it, so the button cannot drift.
  for (Offer& o : offers)
    if (o.button)
      if (const auto* r = o.button->getComponent<platform::UiRect>()) o.rest = r->offset;
}

void StoreLook::style(Offer& o, State s) {
  // `styled` forces the first paint: `state` starts as Affordable, so an offer that really is
  // affordable would otherwise never be coloured.
  if (o.styled && o.state == s) return;
  o.styled = true;
  o.state = s;
  if (!o.button) return;
  UiKit::recolour(*o.button, s == State::Affordable ? colour::Green
                             : s == State::Short    ? kShort
                                                    : kFull);
  UiKit::showIcon(*o.button, s != State::Full);
  if (platform::Text* caption = UiKit::caption(*o.button))
    caption->setColor(s == State::Full ? colour::Gold : colour::White);
}

// A short, fading side to side shake; the note stays up a little longer.
void StoreLook::animate(Offer& o, float dt) {
  if (o.button) {
    if (auto* r = o.button->getComponent<platform::UiRect>()) {
      // Runs from 1 down to 0, so the swing shrinks from 16 units to 8 at half time and the button
      // ends exactly on its rest offset.
      const float left = o.shake / kShakeSeconds;
      r->offset = o.rest + platform::Vec2(platform::fmath::sin(o.shake * 60.0f) * 16.0f * left, 0);
    }
  }
  o.shake = std::max(0.0f, o.shake - dt);
  o.noteLeft = std::max(0.0f, o.noteLeft - dt);
  if (o.note && o.note->activeSelf() != (o.noteLeft > 0)) o.note->setActive(o.noteLeft > 0);
}

void StoreLook::onLateTick() {
  // On real time: the menu can run with the game's clock stopped.
  const float dt = time().unscaledDeltaTime();
  for (Offer& o : offers) {
    style(o, stateOf(o));
    animate(o, dt);
  }
}

}  // namespace scenes
