// Collects a scene's music slots into a list, writing each to the log; it changes nothing.
#pragma once

#include "audio/music_list_fields.h"
#include "platform/core/behaviour.h"

namespace audio {

class DispbleMusics : public platform::Behaviour, public MusicListFields {
 public:
  // Public for scene controls; nothing in the game calls it.
  void DisableIngameMusic();
};

}  // namespace audio
