// Prepares an empty list of music items and finds the music object; it changes nothing.
#pragma once

#include "audio/music_list_fields.h"
#include "platform/core/behaviour.h"

namespace audio {

class DispebleMusic : public platform::Behaviour, public MusicListFields {
 public:
  void onStart() override;
  void SomeFuntion();
};

}  // namespace audio
