// Keeps its scene object (the one that plays the music) alive across scene loads. One object of a
// name is kept: a copy that a scene loaded again brings along removes itself at once, so it never
// plays on top of the first (put it before the object's audio source, which then never starts).
#pragma once

#include "platform/core/behaviour.h"

namespace audio {

class SoundDontDestroy : public platform::Behaviour {
 public:
  void onCreate() override;
};

}  // namespace audio
