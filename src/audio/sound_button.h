// The sound button: switches the audio source on its own scene object off and on, shows one of
// two icons for it and keeps the state under "SoundBoolean".
#pragma once

#include "audio/toggle_switch.h"
#include "platform/core/behaviour.h"

namespace audio {

class SoundButton : public platform::Behaviour {
 public:
  using Object = platform::Handle<platform::GameObject>;

  int numberOfTouch = 0;  // 0 on, 1 off
  float a = 1;            // press lock, as the music button's
  Object SoundOff;
  Object SoundOn;

  void onStart() override;
  void onTick() override;
  // Button operation.
  void SoundFunButton();

 private:
  ToggleSwitch toggle();
};

}  // namespace audio
