// The main menu: prices and levels of the four upgrade tracks, the potato offer, the sound
// switch on a first start, the back key, purchases against a tampered coin total and as one
// frame's writes, and the play button's loading bar.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>

#include "flow/menu.h"
#include "names/scene_names.h"
#include "persistence/keys.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/phone.h"
#include "platform/services/prefs.h"
#include "platform/services/service_pump.h"
#include "platform/services/sqlite_prefs.h"
#include "platform/systems/audio.h"
#include "support/basics.h"
#include "support/scratch_dir.h"

using namespace platform;
namespace keys = persistence::keys;

namespace {

// A menu scene of bare panels, labels and bars, and stand-in worlds of three build steps each.
struct MenuScene {
  // The fixed seed makes a scene's random choices repeat from run to run; a test that needs other
  // rolls reseeds after construction. The engine is declared first because the runner and the
  // store reference are both set up from it.
  Engine engine{{.seed = 1, .logToStderr = false}};
  HeadlessRunner runner{engine};
  persistence::ProgressStore& store;
  Handle<flow::Menu> menu;
  std::vector<std::string> worldsBuilt;

  // With no preference store given, one in memory.
  explicit MenuScene(const std::function<void(persistence::ProgressStore&)>& before = {},
                     std::unique_ptr<PrefsStore> prefs = nullptr)
      : store(fixtures::installProgress(engine, [&prefs](ServiceSet& s) {
          // The callback captures the constructor's own parameter by reference, so it has to run
          // before the constructor returns. A null pointer leaves the fixture's own preference
          // store in place.
          if (prefs) s.prefs = std::move(prefs);
        })) {
    // Values are stored before the scene loads, so the menu's first frame already reads them. What
    // a test writes after construction reaches only code that reads the store later.
    if (before) before(store);
    // Each frame's writes reach storage at its end, as in the game.
    engine.system<ServicePump>();
    // The builder runs again whenever the menu scene is loaded again, so it makes all its objects
    // afresh and may not rely on any from an earlier load.
    engine.scenes().registerSimple(std::string(names::scene::Menu), [this](Engine& e) {
      auto& m = e.createObject("Menu").addComponent<flow::Menu>();
      auto panel = [&](const char* name, bool shown) {
        auto& o = e.createObject(name);
        o.setActive(shown);
        return Handle<GameObject>(o);
      };
      auto label = [&](const char* name) {
        return Handle<Text>(e.createObject(name).addComponent<Text>());
      };
      auto bar = [&](const char* name) {
        return Handle<Image>(e.createObject(name).addComponent<Image>());
      };
      // Settings and the loading bar start shown and the play button hidden, the reverse of what
      // the first frame should leave. A menu that did nothing on its first frame would therefore
      // fail the first test.
      m.mainPanel = panel("Main", true);
      m.settingpage = panel("Settings", true);
      m.quitPanel = panel("Quit", false);
      m.achivementPanel = panel("Achievements", false);
      m.storeWindow = panel("Store", false);
      m.characterStore = panel("Shop", false);
      m.backgroundBar = panel("LoadingBar", true);
      m.playButton = panel("Play", false);
      m.coins = label("Coins");
      m.goBScore = label("Best");
      m.potatoCount = label("Potatoes");
      m.magnetP = bar("MagnetBar");
      m.ShouseP = bar("BootsBar");
      m.KoverP = bar("CarpetBar");
      m.dcP = bar("DoubleBar");
      m.tMagnit = label("MagnetPrice");
      m.tShouses = label("BootsPrice");
      m.tKover = label("CarpetPrice");
      m.tdoublecoin = label("DoublePrice");
      m.progressText = label("Loading");
      m.lineBar = bar("LoadingFill");
      m.bAudio = e.createObject("music").addComponent<AudioSource>();
      // Reassigned on each build, so after a reload m() reaches the new menu and not the one that
      // went with the old scene.
      menu = m;
    });
    // The name is captured by value: the loop variable is gone by the time the builder or its
    // steps run, while the characters it views belong to the names table.
    for (std::string_view w : names::scene::kRolledWorlds)
      engine.scenes().registerScene(std::string(w), [this, w](SceneSteps& steps) {
        // Three empty steps and the one below that makes the object come to four, so the loading
        // progress moves in quarters. The play button's test counts on 0.25, 0.5 and 0.75.
        for (int i = 0; i < 3; ++i) steps.add([](Engine&) {});
        steps.add([this, w](Engine& e) {
          worldsBuilt.emplace_back(w);
          e.createObject("World");
        });
      });
    // The frame run here brings the menu up and lets its first-frame code finish, so a test starts
    // from a settled menu and m() has something to point at.
    engine.scenes().load(std::string(names::scene::Menu));
    runner.step();
  }
  flow::Menu& m() { return *menu; }
  void step(int n = 1) { runner.run(static_cast<std::uint64_t>(n)); }
  // An empty handle counts as not shown. Only the object's own flag is read, not whether a parent
  // is hidden.
  static bool shown(const Handle<GameObject>& o) { return o && o->activeSelf(); }
};

// Pointers to members let one test body drive all four tracks. The key names the stored level,
// while the level member is the menu's own reading of it; the two can differ when the stored value
// is out of range.
struct Track {
  const char* name;
  std::string_view key;
  void (flow::Menu::*buy)();
  int flow::Menu::*level;
  Handle<Image> flow::Menu::*bar;
  Handle<Text> flow::Menu::*price;
};
const Track kTracks[] = {
    {"magnet", keys::MagnetLevel, &flow::Menu::MagnetUp, &flow::Menu::magLevel,
     &flow::Menu::magnetP, &flow::Menu::tMagnit},
    {"boots", keys::BootsLevel, &flow::Menu::ShousUp, &flow::Menu::botLevel, &flow::Menu::ShouseP,
     &flow::Menu::tShouses},
    {"carpet", keys::CarpetLevel, &flow::Menu::KoverUp, &flow::Menu::koverLevel,
     &flow::Menu::KoverP, &flow::Menu::tKover},
    {"double coins", keys::DoubleCoinsLevel, &flow::Menu::DoubleUp, &flow::Menu::dcLevel,
     &flow::Menu::dcP, &flow::Menu::tdoublecoin},
};

}  // namespace

// A stored best of 123.4 shows as 1230 and not 1234, so the fraction is gone before the factor of
// ten is applied.
TEST(Menu, FirstFrameShowsTheTotalsAndHidesTheLoadingBarAndSettings) {
  MenuScene s([](persistence::ProgressStore& st) {
    st.setInt(keys::Coins, 4321);
    st.setFloat(keys::HighScore, 123.4f);
    st.setInt(keys::Potatos, 2);
  });
  EXPECT_EQ(s.m().coins->text(), "4321");
  EXPECT_EQ(s.m().goBScore->text(), "1230");
  EXPECT_EQ(s.m().potatoCount->text(), "2");
  EXPECT_FALSE(MenuScene::shown(s.m().backgroundBar));
  EXPECT_FALSE(MenuScene::shown(s.m().settingpage));
  EXPECT_TRUE(MenuScene::shown(s.m().playButton));
}

TEST(Menu, EachTrackClimbsItsPriceStepsOneLevelAPressUntilFull) {
  for (const Track& t : kTracks) {
    SCOPED_TRACE(t.name);
    // 1000 + 3000 + 5000 + 7000 + 9000 = 25000: five presses leave 5000.
    MenuScene s([](persistence::ProgressStore& st) { st.setInt(keys::Coins, 30000); });
    flow::Menu& m = s.m();
    EXPECT_EQ((m.*t.price)->text(), "1000");
    EXPECT_EQ((m.*t.bar)->fillAmount(), 0);
    struct Step {
      int coinsAfter;
      float bar;
      const char* price;
    };
    // Each row is the state after one more press, with the price of the press after it. The first
    // takes 1000 from 30000 and leaves 29000; the fifth takes 9000 from 14000. The sixth finds the
    // track full and must change nothing, though 5000 coins are left.
    const Step steps[] = {{29000, 0.2f, "3000"}, {26000, 0.4f, "5000"}, {21000, 0.6f, "7000"},
                          {14000, 0.8f, "9000"}, {5000, 1.0f, "Full!"}, {5000, 1.0f, "Full!"}};
    int level = 0;
    for (const Step& step : steps) {
      (m.*t.buy)();
      // Capped at 5 because the sixth press adds no level.
      level = std::min(level + 1, 5);
      EXPECT_EQ(s.store.getInt(keys::Coins), step.coinsAfter) << "level " << level;
      EXPECT_EQ(s.store.getInt(t.key), level);
      EXPECT_EQ(m.*t.level, level);
      EXPECT_FLOAT_EQ((m.*t.bar)->fillAmount(), step.bar);
      EXPECT_EQ((m.*t.price)->text(), step.price);
    }
    // The other tracks did not move.
    for (const Track& other : kTracks) {
      if (other.key == t.key) continue;
      EXPECT_EQ(m.*other.level, 0);
    }
  }
}

TEST(Menu, APressTheCoinsDoNotCoverBuysNothingAndShowsNothing) {
  struct Case {
    int coins;
    int level;  // stored before the press
    int levelAfter;
    int coinsAfter;
  };
  // Prices are tried one coin short and exactly met: 999 fails and 1000 passes at level 0, 8999
  // and 9000 likewise at level 4. With INT_MIN coins, a check that subtracted the price before
  // comparing would overflow. INT_MAX at level 3 pays 7000 like any other total.
  const Case cases[] = {
      {999, 0, 0, 999}, {1000, 0, 1, 0},          {2999, 1, 1, 2999},
      {3000, 1, 2, 0},  {8999, 4, 4, 8999},       {9000, 4, 5, 0},
      {-5, 0, 0, -5},   {INT_MIN, 2, 2, INT_MIN}, {INT_MAX, 3, 4, INT_MAX - 7000},
  };
  for (const Case& c : cases) {
    MenuScene s([&c](persistence::ProgressStore& st) {
      st.setInt(keys::Coins, c.coins);
      // Level 0 is left unwritten, so these rows also cover a track that was never bought, which
      // reads as 0.
      if (c.level) st.setInt(keys::MagnetLevel, c.level);
    });
    s.m().MagnetUp();
    EXPECT_EQ(s.store.getInt(keys::MagnetLevel), c.levelAfter) << c.coins;
    EXPECT_EQ(s.store.getInt(keys::Coins), c.coinsAfter) << c.coins;
  }
}

// A level stored outside 0 to 5 (a damaged or edited store) reads as the nearest step, so the
// track shows what a press then does: below 0 the first level for sale, past 5 full.
TEST(Menu, ALevelStoredOutsideTheStepsShowsWhatAPressWillDo) {
  struct Case {
    int stored;
    int level;  // as the menu reads it
    float bar;
    const char* price;
    int storedAfterPress, coinsAfterPress;
  };
  // Below 0 the press sells the first level: 1000 of the 50000 coins go and 1 is stored, whatever
  // negative number was there. Above 5 the press is refused and the stored number stays as it was,
  // since only the menu's reading is limited to 5, not the store.
  const Case cases[] = {
      {-1, 0, 0, "1000", 1, 49000},      {-100, 0, 0, "1000", 1, 49000},
      {INT_MIN, 0, 0, "1000", 1, 49000}, {6, 5, 1, "Full!", 6, 50000},
      {99, 5, 1, "Full!", 99, 50000},    {INT_MAX, 5, 1, "Full!", INT_MAX, 50000},
  };
  for (const Track& t : kTracks) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(t.name) + " stored as " + std::to_string(c.stored));
      MenuScene s([&](persistence::ProgressStore& st) {
        st.setInt(keys::Coins, 50000);
        st.setInt(t.key, c.stored);
      });
      flow::Menu& m = s.m();
      EXPECT_EQ(m.*t.level, c.level);
      EXPECT_FLOAT_EQ((m.*t.bar)->fillAmount(), c.bar);
      EXPECT_EQ((m.*t.price)->text(), c.price);
      (m.*t.buy)();
      EXPECT_EQ(s.store.getInt(t.key), c.storedAfterPress);
      EXPECT_EQ(s.store.getInt(keys::Coins), c.coinsAfterPress);
      // Adding one to the stored -1 would give 0 and show 1000 again. The price of 3000 proves
      // that the press counted up from the limited level.
      if (c.level == 0) {
        EXPECT_EQ((m.*t.price)->text(), "3000") << "the next step after it";
      }
    }
  }
}

TEST(Menu, APotatoCosts1500PaidFromTheCoinsStoredAtThePress) {
  struct Case {
    int coins, potatoes;
    int coinsAfter, potatoesAfter;
  };
  // The third row pays 1500 of 4000 and leaves 2500. The last starts one below the largest count,
  // so a single potato still fits and is paid for.
  const Case cases[] = {{1499, 0, 1499, 0},
                        {1500, 0, 0, 1},
                        {4000, 2, 2500, 3},
                        // A tampered count at the top neither wraps nor takes coins for nothing.
                        {2000, INT_MAX, 2000, INT_MAX},
                        {2000, INT_MAX - 1, 500, INT_MAX}};
  for (const Case& c : cases) {
    MenuScene s([&c](persistence::ProgressStore& st) {
      st.setInt(keys::Coins, 100);  // read at the first frame, spent later
      st.setInt(keys::Potatos, c.potatoes);
    });
    // Replaces the 100 coins the menu saw on its first frame. A purchase that trusted that earlier
    // reading would refuse the 1500 here, or write back a wrong total.
    s.store.setInt(keys::Coins, c.coins);
    s.m().LifesBuy();
    EXPECT_EQ(s.store.getInt(keys::Coins), c.coinsAfter) << c.coins;
    EXPECT_EQ(s.store.getInt(keys::Potatos), c.potatoesAfter) << c.coins;
  }
}

TEST(Menu, APurchaseReachesStorageAsOneFramesCommit) {
  MenuScene s([](persistence::ProgressStore& st) { st.setInt(keys::Coins, 6000); });
  // The cast holds only because this scene was given no preference store and so runs on the one in
  // memory.
  auto& prefs = static_cast<MemoryPrefs&>(*s.engine.services().find<PrefsStore>());
  // Taken after the first frame, whose own commit must not count towards the purchase.
  const int before = prefs.commits();
  // Both purchases land in the same frame's button phase.
  auto& buy = s.engine.createObject("Buy");
  // The rectangle has to lie under the pointer position used below, or the click never runs and
  // nothing is bought.
  buy.addComponent<UiRect>(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(200));
  buy.addComponent<Button>([&s] {
    s.m().KoverUp();
    s.m().LifesBuy();
  });
  // Press and release both arrive before the frame starts, so the whole click is handled inside
  // the one step that follows.
  s.runner.setBeforeFrame([](Engine& e, std::uint64_t) {
    e.input().pressPointer({540, 960});
    e.input().releasePointer({540, 960});
  });
  s.step();
  s.runner.setBeforeFrame(nullptr);
  // Two purchases change a level, a potato count and the coins twice, yet storage sees a single
  // commit. The coins end at 6000 - 1000 - 1500 = 3500.
  EXPECT_EQ(prefs.commits(), before + 1);
  EXPECT_EQ(s.store.getInt(keys::CarpetLevel), 1);
  EXPECT_EQ(s.store.getInt(keys::Potatos), 1);
  EXPECT_EQ(s.store.getInt(keys::Coins), 3500);
}

// On a desktop the writes of a frame reach the file in one transaction at its end: a crash
// before then keeps neither the level nor the payment, after it both.
TEST(Menu, APurchaseInterruptedBeforeItsFrameEndsKeepsNeitherHalf) {
  // The directory and the log are declared before the scene, so they are destroyed after it and
  // stay usable for as long as its database store lives.
  testing_support::ScratchDir dir;
  Log quiet;
  quiet.setEcho(false);
  MenuScene s([](persistence::ProgressStore& st) { st.setInt(keys::Coins, 1200); },
              std::make_unique<SqlitePrefs>(dir.path(), quiet));
  s.step();  // the first frame's writes ("Coins", "Mute") are committed
  // Opens a second store on the same directory for each look, so it sees what has been committed
  // and not the values still pending in the scene's own store. The pair is the magnet level, then
  // the coins.
  auto onDisk = [&] {
    SqlitePrefs reader(dir.path(), quiet);
    persistence::ProgressStore st(reader, quiet, "local");
    return std::pair{st.getInt(keys::MagnetLevel), st.getInt(keys::Coins)};
  };
  // Called between frames, so the level and the payment wait for the end of the next step. After
  // it, 1200 - 1000 leaves 200.
  s.m().MagnetUp();
  EXPECT_EQ(onDisk(), (std::pair{0, 1200})) << "mid-frame, nothing of the purchase is stored";
  s.step();
  EXPECT_EQ(onDisk(), (std::pair{1, 200}));
}

TEST(Menu, TheFirstStartStoresTheSoundOnAndALaterOneLeavesTheSwitchAlone) {
  // With no switch stored, the first frame writes 1. The stored number reads the opposite way to
  // the method's name: 1 is sound on and 0 is muted.
  MenuScene fresh;
  EXPECT_TRUE(fresh.store.hasKey(keys::Mute));
  EXPECT_EQ(fresh.store.getInt(keys::Mute), 1);
  EXPECT_FALSE(fresh.m().bAudio->mute());

  MenuScene muted([](persistence::ProgressStore& st) { st.setInt(keys::Mute, 0); });
  EXPECT_EQ(muted.store.getInt(keys::Mute), 0);
  EXPECT_FALSE(muted.m().bAudio->mute()) << "the first frame leaves the source as it is";

  // Unlike the first frame, the two switch methods change the stored value and the audio source
  // together.
  muted.m().Mute();
  EXPECT_EQ(muted.store.getInt(keys::Mute), 0);
  EXPECT_TRUE(muted.m().bAudio->mute());
  muted.m().uMute();
  EXPECT_EQ(muted.store.getInt(keys::Mute), 1);
  EXPECT_FALSE(muted.m().bAudio->mute());
}

// A phone's back key (and a quick tap at a low frame rate) may go down and up within one frame:
// that press counts as one held across frames does. Each press counts once: a key held on
// leaves the quit panel open, and the next press on the quit panel answers No.
TEST(Menu, EachBackKeyPressOpensTheQuitPanelFromEveryPanelAndTheNextClosesIt) {
  using Object = Handle<GameObject> flow::Menu::*;
  const Object panels[] = {&flow::Menu::mainPanel, &flow::Menu::storeWindow,
                           &flow::Menu::characterStore, &flow::Menu::achivementPanel};
  struct Press {
    const char* name;
    int heldFrames;  // 0: down and up again within one frame
  };
  const Press presses[] = {
      {"a tap within a frame", 0}, {"held for a frame", 1}, {"held for ten frames", 10}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    // One whole press: the key goes down before a frame, stays down for the wanted number of
    // frames, then comes up before one more. The hook is cleared in between, because a hook left
    // in place would send the key event again on each frame.
    auto press = [&p](MenuScene& s) {
      s.runner.setBeforeFrame([&p](Engine& e, std::uint64_t) {
        e.input().keyDown(Key::Escape);
        if (p.heldFrames == 0) e.input().keyUp(Key::Escape);
      });
      s.step();
      s.runner.setBeforeFrame(nullptr);
      // The step above was already the first held frame, so a hold of ten adds nine.
      if (p.heldFrames > 1) s.step(p.heldFrames - 1);
      s.runner.setBeforeFrame([](Engine& e, std::uint64_t) { e.input().keyUp(Key::Escape); });
      s.step();
      s.runner.setBeforeFrame(nullptr);
    };
    for (Object open : panels) {
      // A fresh scene for each panel keeps one case's open panels out of the next. The main panel
      // starts shown, so the other three cases have two panels for the back key to close.
      MenuScene s;
      (s.m().*open)->setActive(true);
      press(s);
      EXPECT_TRUE(MenuScene::shown(s.m().quitPanel));
      for (Object closed : panels) EXPECT_FALSE(MenuScene::shown(s.m().*closed));
      press(s);
      EXPECT_FALSE(MenuScene::shown(s.m().quitPanel)) << "the back key on the quit panel is No";
      EXPECT_TRUE(MenuScene::shown(s.m().mainPanel));
      EXPECT_FALSE(s.engine.quitRequested());
    }
  }
}

TEST(Menu, APurchaseVibratesOnceUnlessTheSwitchIsOff) {
  struct Case {
    int coins;
    int switchState;  // "VibrateBoolean": 0 on, 1 off, -1 never written
    std::vector<int> vibrations;
  };
  // 5000 coins cover both the 1000 for the magnet and the 1500 for the potato, giving one 30 for
  // each. A switch that was never written behaves as on.
  const Case cases[] = {
      {5000, -1, {30, 30}},
      {5000, 0, {30, 30}},
      {5000, 1, {}},
      {50, -1, {}},  // neither purchase goes through
  };
  for (const Case& c : cases) {
    MenuScene s([&c](persistence::ProgressStore& st) { st.setInt(keys::Coins, c.coins); });
    // Put in after the first frame and before the purchases, so the list holds only what the
    // purchases cause.
    auto& phone = s.engine.services().set<Phone>(std::make_unique<FakePhone>());
    if (c.switchState >= 0)
      s.engine.services().find<PrefsStore>()->setInt(keys::VibrateBoolean, c.switchState);
    s.m().MagnetUp();
    s.m().LifesBuy();
    EXPECT_EQ(static_cast<FakePhone&>(phone).vibrations, c.vibrations)
        << c.coins << " coins, switch " << c.switchState;
  }
}

// The store window starts hidden, so the purchase lowers the stored coins to 4000 while the label
// keeps 5000. Opening the window is not enough by itself: the label changes in the frame that
// follows.
TEST(Menu, TheCoinLabelFollowsPurchasesOnlyWhileTheStoreIsOpen) {
  MenuScene s([](persistence::ProgressStore& st) { st.setInt(keys::Coins, 5000); });
  s.m().MagnetUp();
  s.step();
  EXPECT_EQ(s.m().coins->text(), "5000");
  s.m().storeWindow->setActive(true);
  s.step();
  EXPECT_EQ(s.m().coins->text(), "4000");
}

TEST(Menu, QuitSavesTheStoreAndAsksTheEngineToStop) {
  MenuScene s;
  auto& prefs = static_cast<MemoryPrefs&>(*s.engine.services().find<PrefsStore>());
  // Compared as a difference, because setting up the scene may already have saved.
  const int saves = prefs.saves();
  s.m().Quit();
  EXPECT_EQ(prefs.saves(), saves + 1);
  EXPECT_TRUE(s.engine.quitRequested());
}

TEST(Menu, PlayLoadsARolledWorldBehindABarThatShowsTheRawProgressAndARoundedLabel) {
  MenuScene s;
  s.m().Play();
  EXPECT_TRUE(MenuScene::shown(s.m().backgroundBar));
  EXPECT_FALSE(MenuScene::shown(s.m().playButton));
  // Four steps: 0, 0.25, 0.5, 0.75 are shown; the last poll finds it done.
  EXPECT_EQ(s.m().progressText->text(), "Loading 0%");
  EXPECT_EQ(s.m().lineBar->fillAmount(), 0);
  // Read while the load is still running: the menu that holds the operation goes away when the
  // world takes over, and the rolled name is needed afterwards.
  const std::string world = s.m().async->sceneName();
  struct Shown {
    const char* text;
    float bar;
  };
  // Each frame carries out one of the four build steps, so the bar gains a quarter each time.
  for (const Shown& want :
       {Shown{"Loading 25%", 0.25f}, Shown{"Loading 50%", 0.5f}, Shown{"Loading 75%", 0.75f}}) {
    s.step();
    EXPECT_EQ(s.m().progressText->text(), want.text);
    EXPECT_FLOAT_EQ(s.m().lineBar->fillAmount(), want.bar);
  }
  // Two frames, to finish the last build step and let the finished load be noticed before the
  // active scene is compared.
  s.step(2);
  EXPECT_EQ(s.engine.scenes().activeName(), world);
  int complete = 0;
  // Counts whole lines instead of searching for one, so a message logged on two polls would fail.
  for (const auto& l : s.engine.log().lines()) complete += l == "Loading complete" ? 1 : 0;
  EXPECT_EQ(complete, 1);
}

TEST(Menu, TheLabelRoundsWhereTheBarDoesNot) {
  // A world of three steps: a third of the way the label reads 33% and the bar a third.
  MenuScene s;
  // Registers the same names again, in place of the fixture's four-step worlds. This must come
  // before Play, which starts loading at once.
  for (std::string_view w : names::scene::kRolledWorlds)
    s.engine.scenes().registerScene(std::string(w), [](SceneSteps& steps) {
      for (int i = 0; i < 3; ++i) steps.add([](Engine&) {});
    });
  s.m().Play();
  s.step();
  EXPECT_EQ(s.m().progressText->text(), "Loading 33%");
  EXPECT_FLOAT_EQ(s.m().lineBar->fillAmount(), 1.0f / 3);
  s.step();
  // Two thirds is 66.7 percent, so 67 shows rounding to the nearest number where cutting off would
  // give 66.
  EXPECT_EQ(s.m().progressText->text(), "Loading 67%");
}

TEST(Menu, PlayRollsOnlyTheThreeWorldsAndEachComesUp) {
  std::set<std::string> seen;
  // Each seed gets a fresh scene and one roll. The loop ends once three different worlds have come
  // up, and 40 seeds without all three fail the final count.
  for (std::uint64_t seed = 1; seed <= 40 && seen.size() < 3; ++seed) {
    MenuScene s;
    s.engine.random().reseed(seed);
    s.m().Play();
    const std::string name = s.m().async->sceneName();
    EXPECT_TRUE(name == "FarmWorld" || name == "NigthWorld" || name == "SnowWorld") << name;
    seen.insert(name);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(Menu, TheMenuStartsTheClockAgainAfterARunLeftFromItsPause) {
  MenuScene s;
  // A time scale of 0 stands for the pause the run was left in. Frames still step at that scale,
  // so the newly loaded menu can run and set it back to 1.
  s.engine.time().setTimeScale(0);
  s.engine.scenes().load(std::string(names::scene::Menu));
  s.step(2);
  EXPECT_EQ(s.engine.time().timeScale(), 1);
}
