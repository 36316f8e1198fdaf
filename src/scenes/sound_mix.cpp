/*
 * Turns a clip's measured loudness into a playback volume: the wanted level over the measured one,
 * held to 0..1. Named sounds go by their short-term RMS and a peak limit, music and ambience by
 * their whole RMS without one.
 */
#include "scenes/sound_mix.h"

#include <algorithm>

#include "assets/sound_levels.h"
#include "names/sounds.h"

namespace scenes {

namespace sound = names::sound;

// A crash and the power-ups stand out; the sounds that come every second (swipes, coins, jumps)
// sit at the music's level or under it.
const SoundShare kSoundShares[12] = {
    {sound::Swipe, 0.8f}, {sound::Hit, 1.5f},   {sound::Jump, 0.95f}, {sound::Zomb, 1.2f},
    {sound::Cop, 1.0f},   {sound::Coin, 0.95f}, {sound::Power, 1.3f}, {sound::Item, 1.3f},
    {sound::Life, 1.3f},  {sound::Push, 1.1f},  {sound::Buy, 1.2f},   {sound::Deny, 1.0f},
};

namespace {

float shareOf(std::string_view name) {
  for (const SoundShare& s : kSoundShares)
    if (s.sound == name) return s.againstMusic;
  return 1;
}

float volumeFor(float level, float wanted, float peak) {
  // Written as a negation so that NaN also lands here; a silent clip gets 0 instead of a division
  // by zero.
  if (!(level > 0)) return 0;
  float v = wanted / level;
  // A clip peaking at 0.84 is held to 0.42 / 0.84 = 0.5, however quiet its RMS.
  if (peak > 0) v = std::min(v, kSoundPeak / peak);
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

float soundVolume(std::string_view name, const platform::AudioClip& clip) {
  const assets::SoundLevel l = assets::measure(clip);
  return volumeFor(l.shortRms, shareOf(name) * kMusicLevel, l.peak);
}

float musicVolume(const platform::AudioClip& tune) {
  const assets::SoundLevel l = assets::measure(tune);
  return volumeFor(l.rms, kMusicLevel, 0);
}

float ambienceVolume(const platform::AudioClip& loop) {
  const assets::SoundLevel l = assets::measure(loop);
  return volumeFor(l.rms, kAmbienceShare * kMusicLevel, 0);
}

}  // namespace scenes
