// The music and sound buttons (stored plain state, saved at once; two icons; a press lock of ten
// frame ticks), the music kept across scene loads without a second copy, the accelerator sound,
// and the music-list helpers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "audio/disable_music.h"
#include "audio/dispble_musics.h"
#include "audio/dispeble_music.h"
#include "audio/gas.h"
#include "audio/musicbutton.h"
#include "audio/sound_button.h"
#include "audio/sound_dont_destroy.h"
#include "persistence/keys.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/prefs.h"
#include "platform/systems/audio.h"

using namespace platform;
namespace keys = persistence::keys;

namespace {

// Every clip holds the same 4410 samples of 0.1, so a test can tell clips apart only by name, as
// `startedCount("tune")` does.
std::shared_ptr<AudioClip> tone(const std::string& name) {
  return std::make_shared<AudioClip>(name, 1, std::vector<float>(4410, 0.1f));
}

// A scene with the "music" object, a music button and a sound button with their icons; the
// plain entries are set before it starts.
struct Switches {
  Engine engine{{.seed = 1, .logToStderr = false}};
  HeadlessRunner runner{engine};
  MemoryPrefs* prefs = nullptr;
  Handle<audio::Musicbutton> music;
  Handle<audio::SoundButton> sound;

  // An argument left out keeps its key absent, which is a different case from a stored 0. The
  // buttons take up their state in the first frame, so the store is filled before the load.
  explicit Switches(std::optional<int> musicStored = std::nullopt,
                    std::optional<int> soundStored = std::nullopt) {
    auto owned = std::make_unique<MemoryPrefs>();
    // Taken before the move, which leaves `owned` null; from then on the store belongs to the
    // engine's services.
    prefs = owned.get();
    engine.services().set<PrefsStore>(std::move(owned));
    if (musicStored) prefs->setInt(keys::MusicBoolean, *musicStored);
    if (soundStored) prefs->setInt(keys::SoundBoolean, *soundStored);
    // The builder captures `this` and fills `music` and `sound`, so a Switches must stay where it
    // was built, and both handles are empty until the scene has been created.
    engine.scenes().registerSimple("S", [this](Engine& e) {
      auto& m = e.createObject("music");
      auto& src = m.addComponent<AudioSource>(tone("tune"));
      src.setLoop(true);
      // Starts as true, so the false that the first test finds shows the flag was cleared during
      // the first frame.
      src.setPlayOnCreation(true);
      auto& mb = e.createObject("MusicButton").addComponent<audio::Musicbutton>();
      mb.MusicOn = e.createObject("MusicOn");
      mb.MusicOff = e.createObject("MusicOff");
      auto& so = e.createObject("SoundButton");
      so.addComponent<AudioSource>(tone("birds")).setLoop(true);
      auto& sb = so.addComponent<audio::SoundButton>();
      sb.SoundOn = e.createObject("SoundOn");
      sb.SoundOff = e.createObject("SoundOff");
      music = mb;
      sound = sb;
    });
    engine.scenes().load("S");
    runner.step();  // the first frame: creation, then one frame tick
  }
  AudioSource& musicSource() { return *engine.find("music")->getComponent<AudioSource>(); }
  AudioSource& soundSource() { return *sound->gameObject().getComponent<AudioSource>(); }
  void step(int n = 1) { runner.run(static_cast<std::uint64_t>(n)); }
};

}  // namespace

TEST(Musicbutton, WithNothingStoredTheMusicPlaysAndTheOnIconShows) {
  Switches s;
  EXPECT_EQ(s.music->numberOfTouch, 0);
  EXPECT_TRUE(s.musicSource().isPlaying());
  EXPECT_FALSE(s.musicSource().playOnCreation());
  EXPECT_TRUE(s.music->MusicOn->activeSelf());
  EXPECT_FALSE(s.music->MusicOff->activeSelf());
  EXPECT_EQ(s.music->MusiceBG.get(), s.engine.find("music"));
}

TEST(Switches, StoredOffStopsTheSourceAndShowsTheOffIcon) {
  Switches s(1, 1);
  EXPECT_EQ(s.music->numberOfTouch, 1);
  EXPECT_FALSE(s.musicSource().isPlaying());
  EXPECT_FALSE(s.music->MusicOn->activeSelf());
  EXPECT_TRUE(s.music->MusicOff->activeSelf());
  EXPECT_EQ(s.sound->numberOfTouch, 1);
  EXPECT_FALSE(s.soundSource().isPlaying());
  EXPECT_TRUE(s.sound->SoundOff->activeSelf());
  // Any other stored value changes nothing.
  Switches odd(7, 7);
  // The 7 is not copied into the count, which stays 0. The music plays as the scene set it up.
  EXPECT_EQ(odd.music->numberOfTouch, 0);
  EXPECT_TRUE(odd.musicSource().isPlaying());
  EXPECT_FALSE(odd.soundSource().isPlaying()) << "the sound button plays only at a stored 0";
}

TEST(Switches, APressCountsFromTheTenthFrameTickAndThenLocksForTenMore) {
  // The buttons share no method names; these functions let one sequence drive both.
  struct Button {
    const char* name;
    std::function<void(Switches&)> press;
    std::function<int(Switches&)> state;
    std::function<bool(Switches&)> playing;
    std::string_view key;
  };
  const Button buttons[] = {
      {"music", [](Switches& s) { s.music->MusicFunButton(); },
       [](Switches& s) { return s.music->numberOfTouch; },
       [](Switches& s) { return s.musicSource().isPlaying(); }, keys::MusicBoolean},
      {"sound", [](Switches& s) { s.sound->SoundFunButton(); },
       [](Switches& s) { return s.sound->numberOfTouch; },
       [](Switches& s) { return s.soundSource().isPlaying(); }, keys::SoundBoolean},
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.name);
    Switches s;  // one frame tick so far
    s.step(8);   // nine
    b.press(s);
    EXPECT_EQ(b.state(s), 0) << "locked in the first nine";
    EXPECT_FALSE(s.prefs->hasKey(b.key));
    // The refused press must not restart the lock: it came at tick nine, and the press at tick ten
    // is already accepted.
    s.step();  // ten
    // Read just before the press, so the +1 below counts that press's save alone, whatever was
    // saved earlier.
    const int saves = s.prefs->saves();
    b.press(s);
    EXPECT_EQ(b.state(s), 1);
    EXPECT_FALSE(b.playing(s));
    EXPECT_EQ(s.prefs->getInt(b.key), 1);
    EXPECT_EQ(s.prefs->saves(), saves + 1) << "saved at once";
    // An accepted press starts the count again from zero. Nine ticks later a press changes
    // nothing; one more tick makes ten, and the next press flips the state from 1 back to 0 and
    // starts the source again.
    s.step(9);
    b.press(s);
    EXPECT_EQ(b.state(s), 1) << "locked again for nine ticks";
    s.step();
    b.press(s);
    EXPECT_EQ(b.state(s), 0);
    EXPECT_TRUE(b.playing(s));
    EXPECT_EQ(s.prefs->getInt(b.key), 0);
  }
}

TEST(Switches, TheButtonsWriteOnlyTheirPlainEntries) {
  Switches s;
  // With the tick of the constructor this makes eleven, past the ten-tick lock, so both presses
  // count.
  s.step(10);
  s.music->MusicFunButton();
  s.sound->SoundFunButton();
  EXPECT_EQ(s.prefs->table().entries().size(), 2u);
}

TEST(SoundDontDestroy, TheMusicOutlivesLoadsAndASceneLoadedAgainBringsNoSecondCopy) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  engine.scenes().registerSimple("WithMusic", [](Engine& e) {
    auto& m = e.createObject("music");
    m.addComponent<audio::SoundDontDestroy>();
    auto& src = m.addComponent<AudioSource>(tone("tune"));
    src.setLoop(true);
    src.setPlayOnCreation(true);
  });
  engine.scenes().registerSimple("Other", [](Engine& e) { e.createObject("Thing"); });
  engine.scenes().load("WithMusic");
  runner.step();
  GameObject* first = engine.find("music");
  ASSERT_TRUE(first);
  // "Other" has no music of its own, so finding the object there shows that it outlived the load.
  // Each "WithMusic" load builds another "music" object, yet the first one must still be the one
  // found two frames later.
  for (const char* next : {"Other", "WithMusic", "WithMusic"}) {
    engine.scenes().load(next);
    runner.run(2);
    EXPECT_EQ(engine.find("music"), first) << next;
    EXPECT_TRUE(first->getComponent<AudioSource>()->isPlaying());
  }
  auto& audio = engine.system<AudioSystem>();
  // The scene is built three times and its source is set to play on creation each time, so a count
  // of 1 means that only the first source ever started.
  EXPECT_EQ(audio.startedCount("tune"), 1u) << "the copies never started";
  std::size_t named = 0;
  // `engine.find` still finds the survivor, yet the active scene's own list holds no "music": the
  // copy is gone and the survivor is kept outside that list.
  for (const auto& o : engine.activeScene().objects()) named += o->name() == "music";
  EXPECT_EQ(named, 0u);
}

TEST(Gas, PlaysWhileHeldOnlyWithTheSoundOn) {
  // A stored 0 means sound on and 1 means off. `GasBasiliyors` follows the press and release in
  // both cases; only the source depends on the setting.
  for (int stored : {0, 1}) {
    Engine engine({.seed = 1, .logToStderr = false});
    auto& prefs = engine.services().set<PrefsStore>(std::make_unique<MemoryPrefs>());
    prefs.setInt(keys::SoundBoolean, stored);
    auto& o = engine.createObject("Car");
    auto& src = o.addComponent<AudioSource>(tone("engine"));
    auto& gas = o.addComponent<audio::Gas>();
    gas.acceleratorSound = src;
    gas.GasDown();
    EXPECT_TRUE(gas.GasBasiliyors);
    EXPECT_EQ(src.isPlaying(), stored == 0);
    gas.GasUp();
    EXPECT_FALSE(gas.GasBasiliyors);
    EXPECT_FALSE(src.isPlaying());
  }
}

TEST(MusicLists, DisableMusicHidesEveryAutoPlayingItemButTheFirst) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  auto& d = engine.createObject("Lists").addComponent<audio::DisableMusic>();
  for (int i = 0; i < 4; ++i) {
    auto& item = engine.createObject("Item" + std::to_string(i));
    // Items 0, 1 and 3 play on creation and item 2 does not. Item 0 stays as the first, 1 and 3
    // are hidden, and 2 is left alone.
    item.addComponent<AudioSource>(tone("m")).setPlayOnCreation(i != 2);
    d.musicItems.emplace_back(item);
  }
  runner.step();
  EXPECT_TRUE(d.musicItems[0]->activeSelf());
  EXPECT_FALSE(d.musicItems[1]->activeSelf());
  EXPECT_TRUE(d.musicItems[2]->activeSelf()) << "it does not play by itself";
  EXPECT_FALSE(d.musicItems[3]->activeSelf());
}

TEST(MusicLists, TheOtherTwoOnlyListAndLog) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  engine.createObject("music");
  auto& lists = engine.createObject("Lists");
  auto& a = lists.addComponent<audio::DispbleMusics>();
  a.itemsStots = {engine.createObject("First"), engine.createObject("Second")};
  a.DisableIngameMusic();
  // The whole log is compared, so a line logged by anything else before this point would fail the
  // test too.
  const auto& lines = engine.log().lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()),
            (std::vector<std::string>{"0for loop =First", "1for loop =Second"}));
  EXPECT_EQ(a.itemstListArray.size(), 2u);
  auto& b = lists.addComponent<audio::DispebleMusic>();
  // Filled beforehand, so that the empty list after the first frame shows it was cleared and not
  // merely never filled.
  b.itemstListArray = {engine.createObject("Old")};
  runner.step();
  EXPECT_TRUE(b.itemstListArray.empty());
  EXPECT_EQ(b.MusiceBG.get(), engine.find("music"));
}
