// Shows which of the settings page's two sound buttons is in force: the one that matches the
// menu's audio source keeps its colour, the other turns grey.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace platform {
class AudioSource;
}

namespace scenes {

class SwitchPairLook : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> onButton;
  platform::Handle<platform::GameObject> offButton;
  platform::Handle<platform::AudioSource> source;

  void onLateTick() override;

 private:
  int shown_ = -1;  // the state last drawn: 1 on, 0 off
};

}  // namespace scenes
