// Keeps an audio source on its object muted while another one is: the menu's countryside sounds
// go quiet with the music when the player turns all sound off.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace platform {
class AudioSource;
}

namespace scenes {

class MuteFollower : public platform::Behaviour {
 public:
  platform::Handle<platform::AudioSource> leader;

  void onLateTick() override;
};

}  // namespace scenes
