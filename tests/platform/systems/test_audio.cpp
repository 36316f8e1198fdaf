// Mixer sums and clamps, sources and their flags, one-shots, point sounds and the sound log.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/systems/audio.h"
#include "platform/systems/render.h"

using namespace platform;

namespace {

// A constant level, `frames` long.
std::shared_ptr<AudioClip> tone(const std::string& name, float level, std::size_t frames,
                                int channels = 1) {
  // Samples of all channels are interleaved, so the vector holds frames times channels values.
  return std::make_shared<AudioClip>(
      name, channels, std::vector<float>(frames * static_cast<std::size_t>(channels), level));
}

// Output is stereo and interleaved: frame n has its left sample at out[2 * n] and its right one
// just after. The tests below index by that rule.
std::vector<float> render(Mixer& m, std::size_t frames) {
  std::vector<float> out(frames * 2, 99.0f);  // stale data must be overwritten
  m.render(out.data(), frames);
  return out;
}

}  // namespace

TEST(Mixer, OverlappingOneShotsSumAndClamp) {
  Mixer m;
  auto a = tone("a", 0.4f, 100);
  auto b = tone("b", 0.5f, 50);
  // The braces give clip, gain, loop, muted and owner, in that order.
  m.start({a, 1, false, false, 0});
  m.start({b, 1, false, false, 0});
  auto out = render(m, 10);
  EXPECT_FLOAT_EQ(out[0], 0.9f);
  EXPECT_FLOAT_EQ(out[1], 0.9f);  // mono reaches both channels
  // Loud enough to pass full scale: held at 1 (and at -1 below).
  m.start({tone("loud", 0.8f, 100), 1, false, false, 0});
  // The gain of 3 makes this voice -3. With the others the sum is 0.4 + 0.5 + 0.8 - 3 = -1.3,
  // which is held at -1. Clamping single voices before adding would give 0.7.
  m.start({tone("neg", -1.0f, 100), 3, false, false, 0});
  out = render(m, 10);
  EXPECT_FLOAT_EQ(out[0], -1.0f);
  // Without this the voice at -3 would still be in the sum, and the upper limit could not be
  // reached below.
  m.stopAll();
  m.start({a, 1, false, false, 0});
  m.start({b, 1, false, false, 0});
  m.start({tone("c", 0.6f, 100), 1, false, false, 0});
  out = render(m, 1);
  // The sum is 0.4 + 0.5 + 0.6 = 1.5, above full scale.
  EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST(Mixer, VoicesEndWithTheirClipOrLoop) {
  Mixer m;
  auto shortClip = tone("s", 0.25f, 30);
  auto id = m.start({shortClip, 1, false, false, 0});
  auto loop = m.start({tone("l", 0.5f, 20), 1, true, false, 0});
  auto out = render(m, 40);
  // Frame 29 is the last of 30, so both voices still sound: 0.25 + 0.5.
  EXPECT_FLOAT_EQ(out[2 * 29], 0.75f);  // last frame of the short clip
  EXPECT_FLOAT_EQ(out[2 * 30], 0.5f);   // only the loop, into its second lap
  EXPECT_FALSE(m.isActive(id));
  EXPECT_TRUE(m.isActive(loop));
  // A clip without frames starts no voice, and the id 0 says so.
  EXPECT_EQ(m.start({tone("empty", 1, 0), 1, false, false, 0}), 0u);
}

TEST(Mixer, MutedVoiceRunsOnInSilence) {
  Mixer m;
  // Owner 7 ties the voice to the setOwnerMuted call below, which reaches it without its id.
  auto id = m.start({tone("a", 0.5f, 100), 1, false, true, 7});
  auto out = render(m, 60);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  m.setOwnerMuted(7, false);
  out = render(m, 60);
  EXPECT_FLOAT_EQ(out[0], 0.5f);       // frame 60 of the clip: it kept its place
  // The first render used frames 0 to 59, so frame 40 of this one would be frame 100 of the clip,
  // the first past its end.
  EXPECT_FLOAT_EQ(out[2 * 40], 0.0f);  // and ended at frame 100
  EXPECT_FALSE(m.isActive(id));
}

TEST(Mixer, StereoClipKeepsItsChannels) {
  Mixer m;
  // Two frames, left sample first. At gain 0.5 the right sample of the second frame, -0.4, comes
  // out as -0.2 in out[3].
  m.start({std::make_shared<AudioClip>("st", 2, std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f}), 0.5f,
           false, false, 0});
  auto out = render(m, 2);
  EXPECT_FLOAT_EQ(out[0], 0.05f);
  EXPECT_FLOAT_EQ(out[1], -0.1f);
  EXPECT_FLOAT_EQ(out[3], -0.2f);
}

TEST(Mixer, RendersWhileAnotherThreadStartsAndStops) {
  Mixer m;
  auto clip = tone("a", 0.01f, 64);
  std::atomic<bool> done{false};
  // This thread plays the audio device and keeps rendering while the main thread changes the
  // voices. A failed ASSERT returns from the lambda, so the thread ends and the join below still
  // completes.
  std::thread device([&] {
    std::vector<float> out(256 * 2);
    while (!done) {
      m.render(out.data(), 256);
      for (float v : out) ASSERT_LE(std::abs(v), 1.0f);
    }
  });
  for (int i = 0; i < 2000; ++i) {
    // Every third clip loops and never ends by itself. Those with an even i are not stopped by id
    // either, so they pile up until the sweep by owner at each hundredth pass.
    auto id = m.start({clip, 1, i % 3 == 0, false, 1});
    if (i % 2) m.stop(id);
    if (i % 100 == 0) m.stopOwner(1);
  }
  done = true;
  // Joined before the last sweep and the count, so that no render is under way when the voices are
  // counted.
  device.join();
  m.stopOwner(1);
  EXPECT_EQ(m.voiceCount(), 0u);
}

namespace {

// The engine is declared first because the runner and the audio system reference depend on it. No
// device is attached: stepping the runner moves the sounds along.
struct Stage {
  Engine engine{{.seed = 1, .logToStderr = false}};
  HeadlessRunner runner{engine};
  AudioSystem& audio = engine.system<AudioSystem>();
  std::shared_ptr<AudioClip> music = tone("music", 0.2f, AudioClip::kSampleRate);  // 1 s
  std::shared_ptr<AudioClip> blip = tone("blip", 0.3f, AudioClip::kSampleRate / 10);

  AudioSource& source(const std::string& name) {
    // The object's name is what the sound log reports as the place of the sound.
    return engine.createObject(name).addComponent<AudioSource>(music);
  }
};

}  // namespace

TEST(AudioSource, PlaysStopsAndEndsWithItsClip) {
  Stage st;
  auto& s = st.source("music");
  s.setVolume(0.5f);
  s.play();
  EXPECT_TRUE(s.isPlaying());
  ASSERT_EQ(st.audio.startedSounds().size(), 1u);
  const StartedSound& e = st.audio.startedSounds().back();
  EXPECT_EQ(e.clip, "music");
  EXPECT_EQ(e.where, "music");
  EXPECT_EQ(e.kind, StartedSound::Kind::Source);
  EXPECT_FLOAT_EQ(e.gain, 0.5f);
  st.runner.run(48);  // 0.8 s of the 1 s clip
  EXPECT_TRUE(s.isPlaying());
  // 48 + 13 = 61 steps, one more than the 60 that make up the 1 s clip.
  st.runner.run(13);
  EXPECT_FALSE(s.isPlaying());

  s.setLoop(true);
  s.play();
  // 100 steps are about 1.67 s, well into the second lap, where a clip without the loop flag would
  // have ended.
  st.runner.run(100);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(st.audio.mixer().voiceCount(), 0u);
}

TEST(AudioSource, RunsOnRealTimeWhilePaused) {
  Stage st;
  auto& s = st.source("music");
  s.play();
  st.engine.time().setTimeScale(0);
  // The same 61 steps that end the clip in normal play must end it here, although scaled time does
  // not move.
  st.runner.run(61);
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, PlayOnCreationFollowsActivation) {
  Stage st;
  Prefab music("music", [&](Engine& e) -> GameObject& {
    auto& o = e.createObject("music");
    // The flag is set after the component is added but before the object wakes, as the builder is
    // still running, so the first activation already sees it.
    o.addComponent<AudioSource>(st.music).setPlayOnCreation(true);
    return o;
  });
  auto& s = *st.engine.instantiate(music).getComponent<AudioSource>();
  EXPECT_TRUE(s.isPlaying());  // woke and played
  EXPECT_EQ(st.audio.startedCount("music"), 1u);
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  s.gameObject().setActive(true);
  EXPECT_TRUE(s.isPlaying());

  // Clearing the flag does not stop what plays, but the next activation stays quiet.
  s.setPlayOnCreation(false);
  EXPECT_TRUE(s.isPlaying());
  s.gameObject().setActive(false);
  s.gameObject().setActive(true);
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, DisabledOrInactiveSourcePlaysNothing) {
  Stage st;
  auto& s = st.source("rate1");
  s.play();
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  // Emptied so that the final check sees only what the refused calls below might have logged.
  st.audio.clearStartedSounds();
  s.play();
  s.playOneShot(st.blip, 1);
  s.gameObject().setActive(false);
  // The reverse of the case above: the source is enabled but its object is inactive. Either one is
  // enough to refuse a sound.
  s.setEnabled(true);
  s.play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(st.audio.startedSounds().empty());
  EXPECT_EQ(st.audio.mixer().voiceCount(), 0u);
}

TEST(AudioSource, MuteSilencesTheSourceAndItsOneShots) {
  Stage st;
  auto& s = st.source("bg");
  st.audio.setDeviceDriven(true);  // the test pulls the frames
  s.setVolume(0.5f);
  s.play();
  s.playOneShot(st.blip, 0.8f);  // at 0.8 × 0.5
  // Four floats hold two stereo frames, the amount pulled by each render below.
  std::vector<float> out(4);
  st.audio.mixer().render(out.data(), 2);
  EXPECT_FLOAT_EQ(out[0], 0.2f * 0.5f + 0.3f * 0.4f);
  s.setMute(true);
  // Muting is not stopping: the voice keeps its place and still counts as playing.
  EXPECT_TRUE(s.isPlaying());
  st.audio.mixer().render(out.data(), 2);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  s.playOneShot(st.blip, 1);  // started while muted: muted too
  EXPECT_TRUE(st.audio.startedSounds().back().muted);
  st.audio.mixer().render(out.data(), 2);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  s.setMute(false);
  s.setVolume(1);
  st.audio.mixer().render(out.data(), 2);
  // All three voices are heard again, and the new volume also reaches the shots already started:
  // 0.2 + 0.24 + 0.3 = 0.74, low enough that the clamp cannot hide an error.
  EXPECT_FLOAT_EQ(out[0], 0.2f + 0.3f * 0.8f + 0.3f);

  // Entry 0 is the play() and entry 2 the shot started while muted.
  const StartedSound& shot = st.audio.startedSounds()[1];
  EXPECT_EQ(shot.kind, StartedSound::Kind::OneShot);
  EXPECT_FLOAT_EQ(shot.volume, 0.8f);
  // The log keeps the gain from the moment of the start, 0.8 × 0.5, although the volume has since
  // been raised to 1.
  EXPECT_FLOAT_EQ(shot.gain, 0.4f);
  // Stop ends the one-shots with the clip.
  s.stop();
  EXPECT_EQ(st.audio.mixer().voiceCount(), 0u);
}

TEST(AudioSource, DestroyedSourceFallsSilent) {
  Stage st;
  auto& s = st.source("music");
  s.setLoop(true);
  s.play();
  s.playOneShot(st.blip);
  st.engine.destroy(s.gameObject());
  // The looping clip never ends by itself and the 0.1 s shot outlasts one step, so an empty mixer
  // can only come from the destruction.
  st.runner.step();
  EXPECT_EQ(st.audio.mixer().voiceCount(), 0u);
}

TEST(AudioSystem, PointSoundsAreHeardAtTheCamera) {
  Stage st;
  auto& cam = st.engine.createObject("Main Camera");
  cam.addComponent<Camera>().main = true;
  cam.transform().setPosition({0, 3, -5});
  // This step also brings the frame count to 1, which the log entry below must carry.
  st.runner.step();
  // At distance zero the gain is the plain volume, with no division by the distance.
  st.audio.playClipAtPoint(st.blip, st.audio.listenerPosition(), 0.75f);
  st.audio.playClipAtPoint(st.blip, {0, 3, 15}, 1);  // 20 away
  ASSERT_EQ(st.audio.startedSounds().size(), 2u);
  const StartedSound& near = st.audio.startedSounds()[0];
  EXPECT_EQ(near.kind, StartedSound::Kind::AtPoint);
  EXPECT_EQ(near.frame, 1u);
  EXPECT_FLOAT_EQ(near.volume, 0.75f);
  EXPECT_FLOAT_EQ(near.gain, 0.75f);
  // The camera is at z -5 and the sound at z 15. At 20 units, volume 1 falls to 1/20.
  EXPECT_FLOAT_EQ(st.audio.startedSounds()[1].gain, 1.0f / 20);
  EXPECT_EQ(st.audio.startedCount("blip"), 2u);
  EXPECT_EQ(st.audio.mixer().voiceCount(), 2u);
  // Six steps of 1/60 s are exactly the length of the clip.
  st.runner.run(6);  // the 0.1 s clip is over
  EXPECT_EQ(st.audio.mixer().voiceCount(), 0u);

  // A finder wins over the camera.
  st.audio.setListenerFinder([] { return std::optional<Vec3>(Vec3{1, 2, 3}); });
  EXPECT_EQ(st.audio.listenerPosition(), (Vec3{1, 2, 3}));
}

TEST(AudioSystem, PointSoundsEndWithTheScene) {
  Stage st;
  st.engine.scenes().registerSimple("next", [](Engine&) {});
  st.audio.playClipAtPoint(st.music, {0, 0, 0});
  st.engine.scenes().load("next");
  // The clip lasts 1 s and only one step passes, so it is the scene change that ends it.
  st.runner.step();
  EXPECT_EQ(st.audio.mixer().voiceCount(), 0u);
}

TEST(AudioSystem, LogKeepsTheNewestEntries) {
  Stage st;
  // Ten starts more than the log holds: its size stops at the limit while the total goes on
  // counting. Sounds at volume 0 are counted and logged like others.
  const std::size_t n = AudioSystem::kLogLimit + 10;
  for (std::size_t i = 0; i < n; ++i) st.audio.playClipAtPoint(st.blip, {0, 0, 0}, 0);
  EXPECT_EQ(st.audio.startedSounds().size(), AudioSystem::kLogLimit);
  EXPECT_EQ(st.audio.startedTotal(), n);
}
