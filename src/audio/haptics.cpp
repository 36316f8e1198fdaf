/*
 * Lets vibrations through by a stored switch and runs the button that flips it, through a
 * ToggleSwitch built for each call.
 */
#include "audio/haptics.h"

#include "persistence/keys.h"
#include "platform/services/phone.h"
#include "platform/services/prefs.h"

namespace audio {

bool vibrationOn(platform::Engine& engine) {
  const auto* prefs = engine.services().find<platform::PrefsStore>();
  // Without a preference store the switch counts as on.
  return !prefs || prefs->getInt(persistence::keys::VibrateBoolean) == 0;
}

void vibrate(platform::Engine& engine, int milliseconds) {
  if (!vibrationOn(engine)) return;
  if (auto* phone = engine.services().find<platform::Phone>()) phone->vibrate(milliseconds);
}

ToggleSwitch VibrateButton::toggle() {
  return {persistence::keys::VibrateBoolean, numberOfTouch, lock, VibrateOn, VibrateOff, nullptr};
}

void VibrateButton::onStart() { toggle().start(engine(), /*playWhenOn=*/false); }

void VibrateButton::onTick() { toggle().tick(); }

void VibrateButton::VibrateFunButton() {
  // press() ignores a tap while the lock is above 0, so the states before and after are compared.
  const bool wasOn = numberOfTouch == 0;
  toggle().press(engine());
  if (!wasOn && numberOfTouch == 0) vibrate(engine(), kPurchaseVibrationMs);
}

}  // namespace audio
