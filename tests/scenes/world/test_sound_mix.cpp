// The sound mix as a player hears it: each named sound set against the music (none bursts out
// of it, the crash stands out, the sounds that come every second stay under it), nothing clips,
// and a run's first seconds, zombie growl and all, stay near the music's loudness. Mixed by the
// engine's own mixer, as the sound card pulls it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "assets/sound_levels.h"
#include "audio/audios_manager.h"
#include "persistence/keys.h"
#include "platform/systems/audio.h"
#include "scenes/world_fixture.h"

using scenes_test::WorldRun;

namespace {

// A world with the sound on (the switch is read as the scene starts).
void soundOn(WorldRun& w) {
  w.store->setInt(persistence::keys::Mute, 1);
  w.engine.scenes().load(w.engine.scenes().activeName());
  w.run(1);
}

float heardMusic(WorldRun& w) {
  const auto& music = *audio::AudiosManager::instance(w.engine)->sourcebg;
  return music.volume() * assets::measure(*music.clip()).rms;
}

}  // namespace

TEST(SoundMix, EachNamedSoundSitsAgainstTheMusicAndNoneClips) {
  // Its loudest tenth of a second over the music's RMS, as heard.
  struct Case {
    const char* sound;
    float low, high;
  };
  const Case cases[] = {
      {"Swipe", 0.6f, 1.0f}, {"Hit", 1.2f, 1.8f},  {"Jump", 0.7f, 1.1f},  {"Zomb", 0.9f, 1.5f},
      {"Cop", 0.7f, 1.3f},   {"Coin", 0.7f, 1.1f}, {"Power", 1.0f, 1.6f}, {"Item", 1.0f, 1.6f},
      {"Life", 1.0f, 1.6f},  {"Push", 0.8f, 1.4f}, {"Buy", 0.9f, 1.5f},   {"Deny", 0.7f, 1.3f},
  };
  WorldRun w("FarmWorld");
  soundOn(w);
  const float music = heardMusic(w);
  EXPECT_NEAR(music, 0.075f, 0.005f) << "the music at about -22.5 dBFS";
  auto* m = audio::AudiosManager::instance(w.engine);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound);
    const int i = m->FindSound(c.sound);
    ASSERT_LT(i, static_cast<int>(m->musicClips.size()));
    const auto& group = m->musicClips[static_cast<std::size_t>(i)];
    const assets::SoundLevel l = assets::measure(*group.audioClip);
    const float share = group.volume * l.shortRms / music;
    EXPECT_GE(share, c.low);
    EXPECT_LE(share, c.high);
    EXPECT_LE(group.volume * l.peak, 0.45f) << "one sound over the music's peak stays under 1";
  }
  // The ambience under the music.
  for (const auto* rate : {&m->rate1, &m->rate2, &m->rate3}) {
    ASSERT_TRUE(*rate);
    const float heard = (*rate)->volume() * assets::measure(*(*rate)->clip()).rms;
    EXPECT_LT(heard, music * 0.35f);
    EXPECT_GT(heard, music * 0.1f);
  }
}

// Eight seconds of an autoplayed run from its start, mixed: no tenth of a second louder than
// twice the music (the zombie's growl at the start was four times it), and no sample near 1.
TEST(SoundMix, ARunsFirstSecondsHaveNoBurstAndNoClip) {
  WorldRun w("FarmWorld", {}, 1, true);
  soundOn(w);
  const float music = heardMusic(w);
  auto& audio = w.engine.system<platform::AudioSystem>();
  audio.setDeviceDriven(true);
  constexpr std::size_t kPerFrame = platform::AudioClip::kSampleRate / 60;
  std::vector<float> mixed;
  std::vector<float> frame(2 * kPerFrame);
  for (int i = 0; i < 8 * 60; ++i) {
    w.run(1);
    audio.mixer().render(frame.data(), kPerFrame);
    mixed.insert(mixed.end(), frame.begin(), frame.end());
  }
  const std::size_t window = 2 * platform::AudioClip::kSampleRate / 10;
  float loudest = 0, peak = 0;
  for (std::size_t at = 0; at + window <= mixed.size(); at += window) {
    double sum = 0;
    for (std::size_t k = at; k < at + window; ++k) {
      sum += static_cast<double>(mixed[k]) * mixed[k];
      peak = std::max(peak, std::abs(mixed[k]));
    }
    loudest = std::max(loudest, static_cast<float>(std::sqrt(sum / window)));
  }
  EXPECT_GT(audio.startedCount("Zomb"), 0u) << "the zombie showed";
  EXPECT_GT(audio.startedCount("Coin"), 0u) << "coins were picked up";
  EXPECT_LT(loudest, 2 * music) << "the loudest tenth of a second";
  EXPECT_LT(peak, 0.8f);
}
