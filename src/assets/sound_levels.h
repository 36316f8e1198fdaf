// How loud a clip is, for setting sounds against each other: its peak, its RMS over the whole
// clip (a steady loop: the music, the ambience) and its loudest short stretch (a one-shot as the
// ear takes it, a burst at its strongest).
#pragma once

#include "platform/systems/audio.h"

namespace assets {

struct SoundLevel {
  float peak = 0;
  float rms = 0;
  float shortRms = 0;  // the loudest 100 ms
};

SoundLevel measure(const platform::AudioClip& clip);

}  // namespace assets
