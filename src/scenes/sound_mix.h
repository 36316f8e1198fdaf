// The game's sound mix: every sound set against the music by how loud the ear takes it, so no
// sound bursts out of the mix (the zombie's growl at a run's start was four times the music) and
// none clips. The music plays at kMusicLevel RMS whatever the tune; each named sound's loudest
// tenth of a second at its own share of that; the ambient loops under it.
#pragma once

#include <string_view>

#include "platform/systems/audio.h"

namespace scenes {

// The music's RMS as heard (about -22.5 dBFS).
inline constexpr float kMusicLevel = 0.075f;
// The ambient loops' RMS, each, against the music's.
inline constexpr float kAmbienceShare = 0.22f;
// No one sound peaks above this, so a sound over the music's own peak stays clear of 1.
inline constexpr float kSoundPeak = 0.42f;

struct SoundShare {
  std::string_view sound;
  float againstMusic;  // its loudest 100 ms over the music's RMS
};
// Every named sound of the scenes' lists; a name not here plays at the music's level.
extern const SoundShare kSoundShares[12];

// The volume for the scene's sound group `name` playing `clip`.
float soundVolume(std::string_view name, const platform::AudioClip& clip);
// The music source's volume for `tune`.
float musicVolume(const platform::AudioClip& tune);
// An ambient loop's volume.
float ambienceVolume(const platform::AudioClip& loop);

}  // namespace scenes
