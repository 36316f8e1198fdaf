/*
 * Carries out the shared on/off logic on fields owned by the button: start() applies the stored
 * state, tick() runs down the lock and press() flips the state, then saves it.
 */
#include "audio/toggle_switch.h"

#include "platform/core/engine.h"
#include "platform/services/prefs.h"
#include "platform/systems/audio.h"

namespace audio {

namespace {
int stored(platform::Engine& engine, std::string_view key) {
  return engine.services().need<platform::PrefsStore>().getInt(key);
}
}  // namespace

void ToggleSwitch::show(bool isOn) const {
  if (on) on->setActive(isOn);
  if (off) off->setActive(!isOn);
}

void ToggleSwitch::store(platform::Engine& engine, int value) const {
  platform::PrefsStore& prefs = engine.services().need<platform::PrefsStore>();
  prefs.setInt(key, value);
  prefs.save();
}

// A stored value other than 0 or 1 matches neither branch, leaving the state, icons and source as
// they were.
void ToggleSwitch::start(platform::Engine& engine, bool playWhenOn) const {
  const int value = stored(engine, key);
  if (value == 0) {
    numberOfTouch = 0;
    if (source) {
      if (playWhenOn)
        source->play();
      else
        source->setPlayOnCreation(false);
    }
    show(true);
  }
  if (value == 1) {
    numberOfTouch = 1;
    if (source) source->stop();
    show(false);
  }
}

void ToggleSwitch::tick() const {
  // Stops counting once below 0, so the lock does not sink further during a long wait.
  if (lock >= 0) lock -= kLockStep;
}

void ToggleSwitch::press(platform::Engine& engine) const {
  // With the lock above 0 both branches are skipped and nothing is stored.
  if (lock <= 0 && numberOfTouch == 0) {
    numberOfTouch = 1;
    lock = 1;
    if (source) source->stop();
    show(false);
    store(engine, 1);
  }
  // The lock just set keeps this from undoing the change above in the same press.
  if (lock <= 0 && numberOfTouch == 1) {
    if (source) source->play();
    numberOfTouch = 0;
    lock = 1;
    show(true);
    store(engine, 0);
  }
}

}  // namespace audio
