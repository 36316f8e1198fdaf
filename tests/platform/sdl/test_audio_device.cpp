// The sound card: SDL's disk driver stands in for one, writing what the mixer gives it to a
// file; a driver that does not exist leaves the game silent, with one line saying so.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdl/audio_device.h"
#include "platform/systems/audio.h"
#include "support/env_override.h"
#include "support/run_until.h"
#include "support/scratch_dir.h"

namespace {

using testing_support::EnvOverride;
using testing_support::ScratchDir;

using namespace platform;

// A tenth of a second of 440 Hz at half scale.
std::shared_ptr<AudioClip> beep() {
  std::vector<float> samples(AudioClip::kSampleRate / 10);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * 440 * static_cast<float>(i) /
                                 AudioClip::kSampleRate);
  return std::make_shared<AudioClip>("Beep", 1, std::move(samples));
}

AudioSource& source(Engine& e) {
  auto& o = e.createObject("Speaker");
  auto& s = o.addComponent<AudioSource>();
  e.step();  // the source wakes
  return s;
}

int lines(const Log& log, std::string_view fragment) {
  int n = 0;
  for (const auto& l : log.lines()) n += l.find(fragment) != std::string::npos;
  return n;
}

TEST(AudioDevice, DiskDriverWritesTheOneShot) {
  ScratchDir scratch;
  const auto file = scratch / "audio.raw";
  EnvOverride driver("SDL_AUDIODRIVER", "disk");
  EnvOverride out("SDL_DISKAUDIOFILE", file.c_str());
  // Each 1024-frame pull waits 1 ms instead of its 23 ms of real time.
  EnvOverride delay("SDL_DISKAUDIODELAY", "1");

  Engine engine({.seed = 1, .logToStderr = false});
  AudioSystem& audio = engine.system<AudioSystem>();
  AudioSource& speaker = source(engine);
  {
    auto device = sdl::AudioDevice::open(audio, engine.log());
    ASSERT_TRUE(device->playing())
        << (engine.log().lines().empty() ? "" : engine.log().lines().back());
    EXPECT_EQ(device->driver(), "disk");
    EXPECT_TRUE(audio.deviceDriven());
    speaker.playOneShot(beep(), 0.8f);
    ASSERT_EQ(audio.mixer().voiceCount(), 1u);
    // The device thread plays it out on real time: each step lets a millisecond pass.
    ASSERT_TRUE(testing_support::runUntil(
        [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); },
        [&] { return audio.mixer().voiceCount() == 0; }, 20000, "the device to pull the sound"));
  }
  EXPECT_FALSE(audio.deviceDriven());

  // Interleaved stereo floats, as the mixer makes them.
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float s = 0;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  ASSERT_GE(samples.size(), 2u * AudioClip::kSampleRate / 10);
  float peak = 0;
  std::size_t loud = 0;
  for (float v : samples) {
    peak = std::max(peak, std::abs(v));
    loud += std::abs(v) > 0.1f;
  }
  // Half scale at 0.8: a peak of 0.4, on both channels for a tenth of a second.
  EXPECT_NEAR(peak, 0.4f, 0.01f);
  EXPECT_GT(loud, static_cast<std::size_t>(AudioClip::kSampleRate / 10));
}

TEST(AudioDevice, NoUsableDriverPlaysSilentAndSaysSoOnce) {
  EnvOverride driver("SDL_AUDIODRIVER", "no-such-driver");
  Engine engine({.seed = 1, .logToStderr = false});
  AudioSystem& audio = engine.system<AudioSystem>();
  AudioSource& speaker = source(engine);
  auto device = sdl::AudioDevice::open(audio, engine.log());
  EXPECT_FALSE(device->playing());
  EXPECT_FALSE(audio.deviceDriven());
  EXPECT_EQ(lines(engine.log(), "audio:"), 1);
  EXPECT_EQ(lines(engine.log(), "without sound"), 1);

  // The game goes on: sounds start and run out on frame time as they do headless.
  speaker.playOneShot(beep());
  EXPECT_EQ(audio.mixer().voiceCount(), 1u);
  for (int i = 0; i < 10; ++i) engine.step();
  EXPECT_EQ(audio.mixer().voiceCount(), 0u);
  EXPECT_EQ(audio.startedCount("Beep"), 1u);
}

}  // namespace
