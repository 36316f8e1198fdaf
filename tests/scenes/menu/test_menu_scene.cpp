// The front door as a player meets it: the logo, the menu and its windows, a purchase that the
// next run uses, PLAY to a world behind the loading bar, and back to the menu with the coins
// earned; the music kept across it all; menus by keyboard; the dump's menu sections.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/menu.h"
#include "flow/scene_loader.h"
#include "names/scene_names.h"
#include "names/tags.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/prefs.h"
#include "platform/services/service_pump.h"
#include "platform/systems/audio.h"
#include "platform/systems/ui.h"
#include "run/run_state.h"
#include "scenes/menu/front_door_fixture.h"
#include "scenes/register.h"
#include "scenes/ui/focus.h"
#include "support/run_until.h"
#include "track/ob_random.h"

namespace {

using front_door::Game;
using platform::Key;
namespace keys = persistence::keys;

}  // namespace

TEST(FrontDoor, LogoMenuPurchasePlayAWorldAndBackToTheMenuWithTheCoinsEarned) {
  // No potato, so the death below ends the run (the missions list's first start gives one).
  Game g([](persistence::ProgressStore& s) {
    s.setInt(keys::Coins, 1200);
    s.setInt(keys::Potatos, 0);
  });
  EXPECT_EQ(g.scene(), "Logo");
  g.waitFor(
      "the menu after the logo", [&] { return g.scene() == "menu"; }, 120);
  g.runner.step();
  ASSERT_TRUE(g.menu());
  EXPECT_EQ(g.store.getInt(keys::Mute), 1) << "the first start stores the sound on";
  // With the first day's gift.
  EXPECT_EQ(g.menu()->coins->text(), "1500");

  g.tap("StoreButton");
  EXPECT_TRUE(g.shown("StoreWindow"));
  g.tap("MagnetUpButton");
  EXPECT_EQ(g.store.getInt(keys::MagnetLevel), 1);
  EXPECT_EQ(g.store.getInt(keys::Coins), 500);
  EXPECT_EQ(g.menu()->coins->text(), "500");
  EXPECT_EQ(g.menu()->tMagnit->text(), "3000");
  g.tap("StoreCloseButton");
  EXPECT_FALSE(g.shown("StoreWindow"));

  g.tap("PlayButton");
  EXPECT_TRUE(g.shown("LoadingBar"));
  g.waitFor("a world to load", [&] { return g.inWorld(); });
  // The run uses what was bought: magnet level 1 lasts 15 seconds.
  g.runner.step();
  EXPECT_FLOAT_EQ(run::runState(g.engine).magnetTime, 15);

  // A short run, a death with no potato, and MENU from the game-over panel.
  g.runner.run(30);
  run::runState(g.engine).coin = 7;
  run::runState(g.engine).iDie = true;
  g.waitFor(
      "the game-over panel", [&] { return g.shown("GameOverPanel"); }, 30);
  // A coin the runner touched in its last frame counts too.
  const int earned = run::runState(g.engine).coin;
  EXPECT_GE(earned, 7);
  g.tap("GameOverMenu");
  g.waitFor(
      "the menu again", [&] { return g.scene() == "menu"; }, 30);
  g.runner.step();
  ASSERT_TRUE(g.menu());
  EXPECT_EQ(g.menu()->coins->text(), std::to_string(500 + earned));
}

TEST(FrontDoor, TheMusicGoesOnAcrossLoadsAsOneObject) {
  Game g({}, "menu");
  const platform::GameObject* music = g.engine.find("music");
  ASSERT_TRUE(music);
  for (const char* next : {"FarmWorld", "menu"}) {
    g.engine.scenes().load(next);
    g.runner.run(3);
    EXPECT_EQ(g.engine.find("music"), music) << next;
    std::size_t inScene = 0;
    for (const auto& o : g.engine.activeScene().objects()) inScene += o->name() == "music";
    EXPECT_EQ(inScene, 0u) << "no second copy in " << next;
    EXPECT_TRUE(music->getComponent<platform::AudioSource>()->isPlaying()) << next;
  }
  // The world's sound manager switches the music it found, and so does the menu's.
  EXPECT_EQ(music->getComponent<platform::AudioSource>()->clip()->name(),
            g.engine.find("music")->getComponent<platform::AudioSource>()->clip()->name());
}

TEST(FrontDoor, EveryButtonThatScriptsTapByNameIsOnItsPanel) {
  Game g({}, "menu");
  // On screen and not under a window's shade: a tap there presses it.
  auto onScreen = [&](const std::string& name) {
    auto at = platform::locateUiElement(g.engine, name);
    const platform::Button* b = at ? g.engine.system<platform::UiSystem>().buttonAt(*at) : nullptr;
    return b && b->gameObject().name() == name;
  };
  for (const char* name : {"PlayButton", "StoreButton", "ShopButton", "AchievementsButton",
                           "SettingsButton", "ShareButton", "RateButton"})
    EXPECT_TRUE(onScreen(name)) << name;
  struct Panel {
    const char* open;
    const char* close;
    std::vector<const char*> inside;
  };
  const Panel panels[] = {
      {"StoreButton",
       "StoreCloseButton",
       {"MagnetUpButton", "ShousUpButton", "KoverUpButton", "DoubleUpButton", "LifesBuyButton"}},
      {"ShopButton", "ShopCloseButton", {}},
      {"AchievementsButton", "AchievementsCloseButton", {}},
      {"SettingsButton",
       "SettingsCloseButton",
       {"SoundOnButton", "SoundOffButton", "MusicButton", "SoundToggleButton"}},
  };
  for (const Panel& p : panels) {
    g.tap(p.open);
    for (const char* name : p.inside) EXPECT_TRUE(onScreen(name)) << name;
    EXPECT_FALSE(onScreen("PlayButton")) << p.open << ": the shade keeps taps from the main panel";
    g.tap(p.close);
    EXPECT_TRUE(onScreen("PlayButton")) << p.close;
  }
  g.key(Key::Escape);
  EXPECT_TRUE(onScreen("QuitYesButton"));
  g.tap("QuitNoButton");
  EXPECT_TRUE(g.shown("MainPanel"));
  EXPECT_FALSE(g.shown("QuitPanel"));
  g.key(Key::Escape);
  g.tap("QuitYesButton");
  EXPECT_TRUE(g.engine.quitRequested());
}

TEST(FrontDoor, TheSettingsSwitchesKeepTheirStates) {
  Game g({}, "menu");
  auto* prefs = g.engine.services().find<platform::PrefsStore>();
  auto* music = g.engine.find("music")->getComponent<platform::AudioSource>();
  g.tap("SettingsButton");
  g.runner.run(10);  // past the switches' press lock
  g.tap("MusicButton");
  EXPECT_EQ(prefs->getInt(keys::MusicBoolean), 1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(g.shown("MusicButtonOffIcon"));
  g.tap("SoundToggleButton");
  EXPECT_EQ(prefs->getInt(keys::SoundBoolean), 1);
  g.tap("SoundOffButton");
  EXPECT_EQ(g.store.getInt(keys::Mute), 0);
  EXPECT_TRUE(music->mute());
  EXPECT_TRUE(g.engine.find("SoundSwitch")->getComponent<platform::AudioSource>()->mute())
      << "all sound off takes the countryside with it";
  const platform::Json dump = g.engine.dumpState();
  EXPECT_EQ(dump.get("switches")->get("music")->number(), 1);
  EXPECT_EQ(dump.get("switches")->get("sound")->number(), 1);
  EXPECT_FALSE(dump.get("switches")->get("musicPlaying")->boolean());

  // The next menu (or the next launch) starts with the music off.
  g.engine.scenes().load("menu");
  g.runner.run(3);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(g.engine.dumpState().get("switches")->get("music")->number(), 1);
}

TEST(FrontDoor, MenusByKeysTabArrowsEnterAndTheBackKey) {
  Game g([](persistence::ProgressStore& s) { s.setInt(keys::Coins, 5000); }, "menu");
  g.key(Key::Tab);  // the first key shows the focus, on PLAY
  ASSERT_TRUE(g.focused());
  EXPECT_EQ(g.focused()->gameObject().name(), "PlayButton");
  g.key(Key::Down);
  EXPECT_EQ(g.focused()->gameObject().name(), "TourButton");
  g.key(Key::Up);
  g.key(Key::Up);
  g.key(Key::Left);
  EXPECT_EQ(g.focused()->gameObject().name(), "AchievementsButton");
  g.key(Key::Up);
  g.key(Key::Up);
  EXPECT_EQ(g.focused()->gameObject().name(), "StoreButton");
  g.key(Key::Enter);
  EXPECT_TRUE(g.shown("StoreWindow"));
  // The main panel is under the store's shade: the focus goes into the store.
  g.key(Key::Tab);
  const std::string inside = g.focused()->gameObject().name();
  EXPECT_NE(inside, "StoreButton");
  for (int i = 0; i < 12; ++i) {
    g.key(Key::Tab);
    ASSERT_TRUE(g.focused()) << "the focus left the store";
    const std::string n = g.focused()->gameObject().name();
    EXPECT_TRUE(n.find("UpButton") != std::string::npos || n == "LifesBuyButton" ||
                n == "StoreCloseButton")
        << n;
  }
  ASSERT_TRUE(testing_support::runUntil(
      [&] { g.key(Key::Tab); },
      [&] { return g.focused() && g.focused()->gameObject().name() == "MagnetUpButton"; }, 12,
      "MagnetUpButton, one Tab press a frame"));
  g.key(Key::Space);  // a gamepad's A
  EXPECT_EQ(g.store.getInt(keys::MagnetLevel), 1);
  g.key(Key::Escape);
  EXPECT_TRUE(g.shown("QuitPanel"));
  EXPECT_FALSE(g.shown("StoreWindow"));
  g.key(Key::Tab);
  g.key(Key::Right);
  EXPECT_EQ(g.focused()->gameObject().name(), "QuitNoButton");
  g.key(Key::Enter);
  EXPECT_TRUE(g.shown("MainPanel"));
  EXPECT_FALSE(g.shown("QuitPanel"));
}

// The backdrop's track is scenery: whichever seed the menu opens with, no coin or pickup lies
// on it, so none can stand between the camera and the runner (in the menu or the shop).
TEST(FrontDoor, TheMenusTrackCarriesNoCoinsOnAnySeed) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    platform::Engine engine({.seed = seed, .logToStderr = false});
    platform::HeadlessRunner runner(engine, 1.0f / 60.0f, 540, 960);
    Game::install(engine);
    scenes::registerAll(engine);
    engine.scenes().load("menu");
    runner.run(3);
    int floors = 0, coins = 0, pickers = 0;
    for (const auto& o : engine.activeScene().objects()) {
      floors += o->name() == "Floor" && !o->transform().parent() ? 1 : 0;
      coins += o->tag() == names::tag::Coin ? 1 : 0;
      pickers += o->getComponent<track::ObRandom>() ? 1 : 0;
    }
    EXPECT_EQ(floors, 5) << "the backdrop's floor segments";
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(pickers, 0);
  }
}

// The quit panel's keys start on NO, and the back key there answers No: no run of back keys and
// presses ends the game until YES is chosen on purpose.
TEST(FrontDoor, TheQuitPanelsKeysStartOnNoAndTheBackKeyClosesIt) {
  struct Case {
    const char* keys;
    std::vector<Key> presses;
    bool quitShown, quits;
  };
  const Case cases[] = {
      {"back", {Key::Escape}, true, false},
      {"back, Enter, Enter", {Key::Escape, Key::Enter, Key::Enter}, false, false},
      {"back, Space, Space", {Key::Escape, Key::Space, Key::Space}, false, false},
      {"back, back", {Key::Escape, Key::Escape}, false, false},
      {"back, Tab, Enter", {Key::Escape, Key::Tab, Key::Enter}, false, false},
      // The focus left on YES is not kept for the next opening.
      {"back, Tab, Left, back, back, Enter, Enter",
       {Key::Escape, Key::Tab, Key::Left, Key::Escape, Key::Escape, Key::Enter, Key::Enter},
       false,
       false},
      {"back, Tab, Left, Enter", {Key::Escape, Key::Tab, Key::Left, Key::Enter}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Game g({}, "menu");
    for (Key k : c.presses) g.key(k);
    EXPECT_EQ(g.shown("QuitPanel"), c.quitShown);
    EXPECT_EQ(g.shown("MainPanel"), !c.quitShown);
    EXPECT_EQ(g.engine.quitRequested(), c.quits);
  }
}

// A back-key tap that goes down and up within one frame opens the quit panel too.
TEST(FrontDoor, ABackKeyTapWithinAFrameOpensTheQuitPanel) {
  Game g({}, "menu");
  g.runner.setBeforeFrame([](platform::Engine& e, std::uint64_t) {
    e.input().keyDown(Key::Escape);
    e.input().keyUp(Key::Escape);
  });
  g.runner.step();
  g.runner.setBeforeFrame(nullptr);
  g.runner.step();
  EXPECT_TRUE(g.shown("QuitPanel"));
  EXPECT_FALSE(g.shown("MainPanel"));
}

// The shop's FREE advert names a prize as it ends; a player who then closes the shop and plays at
// once, before the window that shows it has gone, still has the gold.
TEST(FrontDoor, ARewardNamedInTheShopIsKeptWhenThePlayerLeavesForARunAtOnce) {
  Game g({}, "menu");
  g.tap("ShopButton");
  const int before = g.store.getInt(keys::Coins);  // the day's gift is paid already
  g.tap("RewardButton");
  g.waitFor(
      "the advert's end", [&] { return !g.shown("RewardAdvert"); }, 5 * 60);
  const int gold = g.store.getInt(keys::Coins) - before;
  EXPECT_TRUE(gold == 100 || gold == 150 || gold == 250 || gold == 300 || gold == 500) << gold;
  g.tap("ShopCloseButton");
  g.tap("PlayButton");
  g.waitFor("a world to load", [&] { return g.inWorld(); });
  EXPECT_EQ(g.store.getInt(keys::Coins), before + gold);
}

TEST(FrontDoor, TheDumpCarriesTheMenuFlowAndSwitchSectionsUnderTheirNames) {
  Game g({}, "menu");
  const platform::Json dump = g.engine.dumpState();
  const platform::Json* menu = dump.get("menu");
  ASSERT_TRUE(menu && menu->isObject());
  for (const char* k : {"coins", "bestScore", "levels", "prices", "bars", "panels", "loadingText"})
    EXPECT_TRUE(menu->get(k)) << k;
  for (const char* group : {"levels", "prices", "bars"})
    for (const char* k : {"magnet", "boots", "carpet", "doubleCoins"})
      EXPECT_TRUE(menu->get(group)->get(k)) << group << "." << k;
  for (const char* k :
       {"main", "store", "settings", "quit", "achievements", "characterStore", "loadingBar"})
    EXPECT_TRUE(menu->get("panels")->get(k)) << k;
  EXPECT_TRUE(menu->get("panels")->get("main")->boolean());
  const platform::Json* flow = dump.get("flow");
  for (const char* k : {"tiles", "indexsh", "sceneName", "loadingScreenShown", "isShow"})
    EXPECT_TRUE(flow->get(k)) << k;
  EXPECT_EQ(flow->get("tiles")->elements().size(), 4u);
  for (const char* k : {"music", "sound", "musicPlaying"})
    EXPECT_TRUE(dump.get("switches")->get(k)) << k;
  // Outside the menu the section says so.
  g.engine.scenes().load("FarmWorld");
  g.runner.run(2);
  EXPECT_TRUE(g.engine.dumpState().get("menu")->isNull());
}

TEST(FrontDoor, TheStoryScenesGoOnThroughTheLoaderToTheMenu) {
  Game g({}, "menu");
  g.tap("SettingsButton");
  g.tap("StoryButton");
  EXPECT_TRUE(flow::SceneLoader::sceneLoader(g.engine)->isShow) << "the loading screen came up";
  g.waitFor("the intro", [&] { return g.scene() == "Intro1"; });
  g.waitFor(
      "the loading screen to go", [&] { return !g.shown("LoadingScreen"); }, 5);
  g.tap("IntroNextButton");
  g.waitFor("the runner page", [&] { return g.scene() == "PlayerSelection1"; });
  g.tap("PlayerSelectionNextButton");
  g.waitFor(
      "the title, three seconds later", [&] { return g.scene() == "TitleScene"; }, 200);
  g.tap("TitleMenuButton");
  g.waitFor("the menu", [&] { return g.scene() == "menu"; });
  EXPECT_EQ(flow::SceneLoader::sceneLoader(g.engine)->sceneName, "menu");
}

TEST(FrontDoor, TheWorldTourWalksTheShuffledWorlds) {
  Game g({}, "menu");
  flow::SceneLoader* loader = flow::SceneLoader::sceneLoader(g.engine);
  ASSERT_TRUE(loader);
  const std::string first(flow::SceneLoader::sceneNameFor(loader->tiles[0]));
  g.tap("TourButton");
  g.waitFor(first, [&] { return g.scene() == first; });
  EXPECT_EQ(loader->indexsh, 0);
  EXPECT_EQ(flow::SceneLoader::sceneLoader(g.engine), loader);
}
