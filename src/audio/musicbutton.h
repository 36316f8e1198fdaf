// The music button: switches the music of the scene object named "music" off and on, shows one of
// two icons for it and keeps the state under "MusicBoolean".
#pragma once

#include "audio/toggle_switch.h"
#include "platform/core/behaviour.h"

namespace audio {

class Musicbutton : public platform::Behaviour {
 public:
  using Object = platform::Handle<platform::GameObject>;

  int numberOfTouch = 0;  // 0 music on, 1 off
  float b = 1;            // press lock: presses count only at 0 or below
  Object MusicOff;
  Object MusicOn;
  Object MusiceBG;  // found at the first frame

  void onStart() override;
  void onTick() override;
  // Button operation.
  void MusicFunButton();

 private:
  ToggleSwitch toggle();
};

}  // namespace audio
