// The sound manager: named sounds at the camera, the stored switch, the world's music rule.
#include <gtest/gtest.h>

#include <optional>

#include "audio/sound_requests.h"
#include "platform/headless/headless.h"
#include "platform/systems/render.h"
#include "support/run_sound.h"

using audio::AudiosManager;
using platform::StartedSound;

namespace {

// A scene with a camera and a sound manager; "Mute" as given (nullopt: never stored). The
// manager's run flags are `run`, as a world binds them to the run state.
struct SoundScene {
  // The switch is stored before the scene loads, so the manager finds it when it starts. The
  // builder holds its own copies of options and tweak because it runs again whenever "Sounds" is
  // loaded, and it captures this, so a SoundScene must stay where it was made.
  explicit SoundScene(std::optional<int> mute, fixtures::SoundOptions options = {},
                      std::function<void(AudiosManager&)> tweak = {})
      : engine({.seed = 1, .logToStderr = false}), frames(engine) {
    auto& store = fixtures::installProgress(engine);
    if (mute) store.setInt("Mute", *mute);
    engine.scenes().registerSimple("Sounds", [this, options, tweak](platform::Engine& e) {
      auto& cam = e.createObject("Camera");
      cam.setTag("MainCamera");
      cam.transform().setPosition({1, 3, -4});
      cam.addComponent<platform::Camera>().main = true;
      auto& m = fixtures::soundManager(e, options);
      // Asked through a function, so a test can change run between frames and the manager sees the
      // new values.
      m.runFlags = [this] { return run; };
      // Comes last in the build but before the first frame, so a test can set a state that the
      // manager's start then has to change.
      if (tweak) tweak(m);
    });
    engine.scenes().load("Sounds");
    // One frame lets the manager's first-frame work and first tick happen before a test looks.
    frames.step();
  }
  // Valid only while a scene with a manager is loaded; a test that expects none has to ask for the
  // pointer itself.
  AudiosManager& manager() { return *AudiosManager::instance(engine); }
  platform::AudioSource& music() { return *manager().sourcebg; }
  // Started sounds pile up from frame to frame, so counts taken from here are totals since the
  // engine began.
  std::vector<StartedSound> played(StartedSound::Kind kind) {
    std::vector<StartedSound> out;
    for (const auto& s : engine.system<platform::AudioSystem>().startedSounds())
      if (s.kind == kind) out.push_back(s);
    return out;
  }
  std::size_t pointSounds() { return played(StartedSound::Kind::AtPoint).size(); }
  // Declared before the engine so that it is destroyed after it, since the manager's callback
  // reads it. The runner comes after the engine because it is built from it.
  AudiosManager::RunFlags run;
  platform::Engine engine;
  platform::HeadlessRunner frames;
};

}  // namespace

TEST(AudiosManager, PlaysTheNamedGroupOnceAtTheCamera) {
  SoundScene s(1);
  s.manager().PlayingSound("Coin");
  auto sounds = s.played(StartedSound::Kind::AtPoint);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].clip, "Coin.wav");
  EXPECT_EQ(sounds[0].volume, 0.75f);
  EXPECT_EQ(sounds[0].position, platform::Vec3(1, 3, -4));
  EXPECT_FALSE(s.music().mute());
  EXPECT_EQ(s.manager().svalue, 1);
}

TEST(AudiosManager, StoredSwitchOffSilencesEverything) {
  for (bool menu : {false, true}) {
    SoundScene s(0, {.isMainMenu = menu});
    for (const auto& name : fixtures::soundNames()) s.manager().PlayingSound(name);
    s.frames.run(3);
    EXPECT_EQ(s.pointSounds(), 0u) << menu;
    EXPECT_TRUE(s.played(StartedSound::Kind::OneShot).empty()) << menu;
    EXPECT_TRUE(s.music().mute()) << menu;
    // The three extra sources are switched off in a world scene only.
    EXPECT_EQ(s.manager().rate1->enabled(), menu);
    EXPECT_EQ(s.manager().rate3->enabled(), menu);
  }
}

TEST(AudiosManager, StoredSwitchOnEnablesTheExtraSources) {
  // Everything starts in the opposite state, so the checks pass only if the manager itself
  // switches the sources on and unmutes the music.
  SoundScene s(1, {}, [](AudiosManager& m) {
    for (auto* src : {m.rate1.get(), m.rate2.get(), m.rate3.get()}) src->setEnabled(false);
    m.sourcebg->setMute(true);
  });
  EXPECT_FALSE(s.music().mute());
  EXPECT_TRUE(s.manager().rate1->enabled() && s.manager().rate2->enabled() &&
              s.manager().rate3->enabled());
}

TEST(AudiosManager, NeverStoredSwitchWritesAPlainEntryAndTheWorldMutesAtOnce) {
  SoundScene world(std::nullopt, {}, [](AudiosManager& m) { m.sourcebg->setMute(true); });
  auto* prefs = world.engine.services().find<platform::PrefsStore>();
  // The fallback of -1 tells a stored 1 from a missing entry. The 1 goes to the plain preferences
  // and not to the progress store, while svalue stays 0 for this launch, and that is what silences
  // the world.
  EXPECT_EQ(prefs->getInt("Mute", -1), 1);
  EXPECT_FALSE(world.engine.globals().find<persistence::ProgressStore>()->hasKey("Mute"));
  EXPECT_EQ(world.manager().svalue, 0);
  // Unmuted by the first-frame hook, muted again by the first frame tick.
  EXPECT_TRUE(world.music().mute());
  world.manager().PlayingSound("Jump");
  EXPECT_EQ(world.pointSounds(), 0u);

  // With the same missing switch, a menu stays audible: its manager does not mute the music on the
  // tick.
  SoundScene menu(std::nullopt, {.isMainMenu = true},
                  [](AudiosManager& m) { m.sourcebg->setMute(true); });
  menu.frames.run(3);
  EXPECT_FALSE(menu.music().mute());
  menu.manager().PlayingSound("Jump");
  EXPECT_EQ(menu.pointSounds(), 1u);
}

TEST(AudiosManager, DeathMutesFromTheNextFrameAndASaveUnmutes) {
  SoundScene s(1);
  AudiosManager::RunFlags& rs = s.run;
  rs.iDie = true;
  s.manager().PlayingSound("Hit");  // asked before the mute
  // The mute comes with the frame tick, not with the flag, so Hit still sounded and Coin, asked
  // after the step, does not: the count stays at 1.
  s.frames.step();
  EXPECT_TRUE(s.music().mute());
  s.manager().PlayingSound("Coin");
  EXPECT_EQ(s.pointSounds(), 1u);
  rs.iDie = false;
  s.frames.step();
  EXPECT_TRUE(s.music().mute());  // no save yet: it stays silent
  rs.SaveMe = true;
  s.frames.step();
  EXPECT_FALSE(s.music().mute());
  s.manager().PlayingSound("Coin");
  EXPECT_EQ(s.pointSounds(), 2u);
}

TEST(AudiosManager, TheMenuManagerLeavesTheMusicToItsSwitch) {
  SoundScene s(1, {.isMainMenu = true});
  s.run.iDie = true;
  s.frames.run(3);
  EXPECT_FALSE(s.music().mute());
}

TEST(AudiosManager, FirstGroupOfANameWins) {
  SoundScene s(1, {}, [](AudiosManager& m) {
    m.musicClips.push_back({fixtures::tone("Coin2.wav"), "Coin", 0.2f});
  });
  // The five default groups before Coin give it index 5. The duplicate added at the end is never
  // reached, so its clip and its volume of 0.2 go unused.
  EXPECT_EQ(s.manager().FindSound("Coin"), 5);
  s.manager().PlayingSound("Coin");
  EXPECT_EQ(s.played(StartedSound::Kind::AtPoint).at(0).clip, "Coin.wav");
}

TEST(AudiosManager, CopPlaysTheFifthGroupOnTheMusicSourceAtTheCopVolume) {
  // The clip and the volume come from different groups: index 4, Siren, gives the sound, and index
  // 5, the one named Cop, gives 0.3. It is a one-shot on the music source, not a sound at the
  // camera.
  SoundScene s(1, {.groups = {"Swipe", "Hit", "Jump", "Zomb", "Siren", "Cop"}},
               [](AudiosManager& m) { m.musicClips[5].volume = 0.3f; });
  s.manager().PlayingSound("Cop");
  auto shots = s.played(StartedSound::Kind::OneShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].clip, "Siren.wav");
  EXPECT_EQ(shots[0].volume, 0.3f);
  EXPECT_EQ(shots[0].where, "Music");
  EXPECT_EQ(s.pointSounds(), 0u);
}

TEST(AudiosManager, UnmatchedNamesAndAShortCopListPlayNothingAndLogOneLineEachTime) {
  struct Case {
    std::vector<std::string> groups;
    const char* name;
  };
  // Cop needs both a group of its own name and a fifth group to play. The second case lacks the
  // fifth, the third lacks the name.
  const Case cases[] = {
      {fixtures::soundNames(), "Whistle"},
      {{"Swipe", "Cop", "Jump"}, "Cop"},
      {{"Swipe", "Hit", "Jump", "Zomb", "Siren"}, "Cop"},  // five groups, none named "Cop"
      {{}, "Coin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundScene s(1, {.groups = c.groups});
    // Setting up the scene may log lines of its own, so only those added from here on count.
    const std::size_t lines = s.engine.log().lines().size();
    for (int call = 1; call <= 2; ++call) {
      s.manager().PlayingSound(c.name);
      // Sounds started on a source, such as music, may be there already. The equality says that no
      // point sound or one-shot joined them.
      EXPECT_EQ(s.engine.system<platform::AudioSystem>().startedSounds().size(),
                s.played(StartedSound::Kind::Source).size());
      ASSERT_EQ(s.engine.log().lines().size(), lines + call) << "after call " << call;
      EXPECT_NE(s.engine.log().lines().back().find(std::string("\"") + c.name + "\""),
                std::string::npos)
          << s.engine.log().lines().back();
    }
    // Not found is reported as the number of groups, one past the last index, and so as 0 for an
    // empty list. A caller has to compare with the size before using it.
    EXPECT_EQ(s.manager().FindSound("Whistle"), static_cast<int>(c.groups.size()));
  }
}

TEST(AudiosManager, RequestsAreRecordedWithWhetherTheyPlayed) {
  SoundScene s(1);
  audio::registerStateSections(s.engine);
  s.manager().PlayingSound("Jump");
  s.manager().PlayingSound("Nope");
  // Muting the source by hand is enough to stop Coin, though the stored switch is still on. The
  // request is listed all the same, marked as not played.
  s.manager().sourcebg->setMute(true);
  s.manager().PlayingSound("Coin");
  const auto& entries = audio::soundRequests(s.engine).entries;
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "Jump");
  EXPECT_TRUE(entries[0].played);
  EXPECT_FALSE(entries[1].played);
  EXPECT_FALSE(entries[2].played);
  EXPECT_EQ(entries[2].frame, s.engine.frame());
  const platform::Json dump = s.engine.dumpState();
  EXPECT_EQ(dump.get("sounds")->elements().size(), 3u);
}

// A long run keeps the newest requests only, each still with its own outcome.
TEST(AudiosManager, RequestListKeepsTheNewestOnes) {
  SoundScene s(1);
  const std::size_t kept = audio::SoundRequests::kKept;
  // Even turns ask for Jump and odd ones for Nope. If four were kept, turns 0 to 5 would leave 2
  // to 5, with Jump in front and Nope at the back. The last check needs kKept to be even.
  for (std::size_t i = 0; i < kept + 2; ++i) s.manager().PlayingSound(i % 2 ? "Nope" : "Jump");
  const auto& entries = audio::soundRequests(s.engine).entries;
  ASSERT_EQ(entries.size(), kept);
  EXPECT_EQ(entries.front().name, "Jump");  // the third request: the first two fell out
  EXPECT_TRUE(entries.front().played);
  EXPECT_EQ(entries.back().name, "Nope");
  EXPECT_FALSE(entries.back().played);
}

TEST(AudiosManager, InstanceIsTheLatestScenesManagerAndEmptiesWithIt) {
  SoundScene s(1);
  AudiosManager* first = AudiosManager::instance(s.engine);
  ASSERT_TRUE(first);
  s.engine.scenes().registerSimple("Empty", [](platform::Engine&) {});
  s.engine.scenes().load("Empty");
  // The new scene is in place only after a frame, so the instance is looked at after the step.
  s.frames.step();
  EXPECT_EQ(AudiosManager::instance(s.engine), nullptr);
  s.engine.scenes().load("Sounds");
  s.frames.step();
  EXPECT_TRUE(AudiosManager::instance(s.engine));
}
