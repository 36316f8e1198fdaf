// Short vibrations, where the device has them: a longer one on a death, a tap on a purchase. The
// vibration switch keeps its state as the sound switches do (the plain entry "VibrateBoolean", 0
// on, also when missing; 1 off, saved at once), with a button of the same kind.
#pragma once

#include "audio/toggle_switch.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace audio {

inline constexpr int kDeathVibrationMs = 80;
inline constexpr int kPurchaseVibrationMs = 30;

// Whether the switch lets vibrations through.
bool vibrationOn(platform::Engine& engine);
// Vibrates for `milliseconds` unless the switch is off; nothing without a phone service.
void vibrate(platform::Engine& engine, int milliseconds);

class VibrateButton : public platform::Behaviour {
 public:
  using Object = platform::Handle<platform::GameObject>;

  int numberOfTouch = 0;  // 0 on, 1 off
  float lock = 1;         // press lock, as the sound button's
  Object VibrateOn;
  Object VibrateOff;

  void onStart() override;
  void onTick() override;
  // Button operation; a switch turned on gives a short vibration, so the player feels it.
  void VibrateFunButton();

 private:
  ToggleSwitch toggle();
};

}  // namespace audio
