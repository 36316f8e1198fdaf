// Plays an accelerator sound while a control is held down, when the sound button is on.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace platform {
class AudioSource;
}

namespace audio {

class Gas : public platform::Behaviour {
 public:
  platform::Handle<platform::AudioSource> acceleratorSound;
  bool GasBasiliyors = false;  // the control is held down

  // Control operations: pressed and released.
  void GasDown();
  void GasUp();

 private:
  bool soundOn();
};

}  // namespace audio
