// The chain of scenes: the logo's hand-over to the menu, and the scene loader (one instance kept
// across loads, its loading screen, the shuffled walk through the four worlds, the title delay).
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "flow/logo_show.h"
#include "flow/scene_loader.h"
#include "names/scene_names.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "support/basics.h"

using namespace platform;
using flow::SceneLoader;
using AllScene = flow::SceneLoader::AllScene;

namespace {

// Every scene of the table as a stand-in of four build steps; "Start" holds a loader with its
// loading screen, and so does "Again" (a later scene that brings a second one).
struct Flow {
  // Declared ahead of runner on purpose: members are built in declaration order, and runner is
  // built from engine.
  Engine engine;
  HeadlessRunner runner{engine};

  // Leaves the fixture with one frame run and the "Start" loader in place. The seed goes to the
  // engine, so the same seed gives the same shuffle.
  explicit Flow(std::uint64_t seed = 1) : engine({.seed = seed, .logToStderr = false}) {
    fixtures::installProgress(engine);
    for (std::string_view name :
         {names::scene::Menu, names::scene::FarmWorld, names::scene::CityWorld,
          names::scene::SnowWorld, names::scene::NightWorld, names::scene::Intro1,
          names::scene::TitleScene, names::scene::PlayerSelection1})
      engine.scenes().registerScene(std::string(name), [](SceneSteps& steps) {
        // Four separate steps spread the load out, which is what lets a test see the progress
        // values 0, 0.25, 0.5 and 0.75 and the loading screen in between.
        for (int i = 0; i < 4; ++i) steps.add([](Engine& e) { e.createObject("Part"); });
      });
    for (const char* name : {"Start", "Again"})
      engine.scenes().registerSimple(name, [](Engine& e) {
        auto& o = e.createObject("SceneLoader");
        auto& l = o.addComponent<SceneLoader>();
        // The screen is a child of the loader's object, so it stays with the loader that is kept
        // across loads.
        auto& screen = e.createObject("LoadingScreen", &o);
        // Starts hidden, so a screen seen later was raised by the loader itself.
        screen.setActive(false);
        l.loadingScreen = screen;
      });
    engine.scenes().load("Start");
    // Needed before the first call of loader(), which dereferences the instance without a check.
    runner.step();
  }
  // Asks for the engine's current instance on each call, so a test can compare addresses to learn
  // whether the loader was replaced.
  SceneLoader& loader() { return *SceneLoader::sceneLoader(engine); }
  // Reads the screen's own active flag, not that of its parents.
  bool screenShown() { return loader().loadingScreen->activeSelf(); }
  void step(int n = 1) { runner.run(static_cast<std::uint64_t>(n)); }
  std::string scene() { return engine.scenes().activeName(); }
  // Runs until the scene changes, at most `limit` frames.
  bool runUntilScene(const std::string& name, int limit = 600) {
    // The name is compared before stepping: if the scene is already active no frame runs, so a
    // test that reloads the same scene cannot use this to wait for it.
    for (int i = 0; i < limit && scene() != name; ++i) step();
    return scene() == name;
  }
  std::vector<std::string> logged(const std::string& prefix) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start of a line, so this keeps the
    // lines that begin with the prefix.
    for (const auto& l : engine.log().lines())
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

// Joins the entries without a separator, {5, 3, 6, 4} giving "5364"; that is unambiguous because
// the world numbers have one digit.
std::string order(const std::array<int, 4>& t) {
  std::string s;
  for (int v : t) s += std::to_string(v);
  return s;
}

}  // namespace

TEST(SceneLoader, TheShuffleGivesOnlyItsEightOrdersAndEachOfThem) {
  // Eight of the 24 possible orders of 3, 4, 5 and 6. The other sixteen count as a failure, so a
  // uniform shuffle would not pass.
  const std::set<std::string> allowed = {"3456", "4356", "5436", "4536",
                                         "6453", "4653", "5463", "4563"};
  std::map<std::string, int> seen;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    // A new engine per seed, because the loader shuffles once, when it starts.
    Flow f(seed);
    const std::string o = order(f.loader().tiles);
    EXPECT_TRUE(allowed.count(o)) << o;
    ++seen[o];
    // Each entry logged in order, as the default float text shows a whole number.
    const auto lines = f.logged("My shuffled tiles: ");
    // Fatal on a wrong count, since the next line reads the first element.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "My shuffled tiles: " + std::to_string(f.loader().tiles[0]));
  }
  EXPECT_EQ(seen.size(), 8u);
  // 200 seeds over eight orders average 25 each; the floor of 9 allows for chance but catches an
  // order that has become rare.
  for (const auto& [o, n] : seen) EXPECT_GT(n, 8) << o << " comes about one time in eight";
}

TEST(SceneLoader, TheWalkStartsTheFourWorldsInTheShuffledOrderAndTheFifthRepeatsTheFirst) {
  Flow f;
  // Replaces the shuffled order with a known one: 5 is snow, 3 farm, 6 night and 4 city.
  f.loader().tiles = {5, 3, 6, 4};
  const char* want[] = {"SnowWorld", "FarmWorld", "NightWorld", "CityWorld", "SnowWorld"};
  for (int i = 0; i < 5; ++i) {
    f.loader().SelectAndStartTheRandomScene();
    // The index moves on before it is used and wraps after 3, so the five calls give 0, 1, 2, 3,
    // 0.
    EXPECT_EQ(f.loader().indexsh, i % 4);
    EXPECT_EQ(f.loader().sceneName, want[i]);
    f.step();
  }
  // The first line shows -1: the index is logged before it moves, and it starts one below the
  // first entry.
  EXPECT_EQ(f.logged("indexsh ++++++++++]").front(), "indexsh ++++++++++]-1");
  ASSERT_TRUE(f.runUntilScene("SnowWorld"));
  // A value outside the worlds starts nothing.
  f.loader().tiles = {1, 1, 1, 1};
  // All four entries are 1, so the result does not depend on where the walk stands. The name left
  // by the fifth call must survive.
  f.loader().SelectAndStartTheRandomScene();
  EXPECT_EQ(f.loader().sceneName, "SnowWorld");
}

// The screen comes down in the frame the new scene starts, not in the one before it: the scene
// being left is never drawn again without the screen over it.
TEST(SceneLoader, TheScreenStaysUpUntilTheNewSceneIsThere) {
  Flow f;
  f.loader().LoadScene(AllScene::snow);
  int frames = 0;
  // Checks the screen before every step, first with no frame run since the call, so the screen has
  // to rise inside LoadScene. The count ends the loop if the load hangs.
  while (f.scene() != "SnowWorld" && frames++ < 600) {
    EXPECT_TRUE(f.screenShown()) << "frame " << frames << " still draws " << f.scene();
    f.step();
  }
  ASSERT_EQ(f.scene(), "SnowWorld");
  // No further step is made here, so a screen that came down one frame late would fail.
  EXPECT_FALSE(f.screenShown()) << "down in the new scene's first frame";
}

TEST(SceneLoader, ALoadShowsTheScreenUntilItIsDoneAndASecondLoadOfTheNameDoesNotShowItAgain) {
  Flow f;
  f.loader().LoadScene(AllScene::farm);
  // Read without a step in between: the call itself raises the screen.
  EXPECT_TRUE(f.screenShown());
  EXPECT_TRUE(f.loader().isShow);
  ASSERT_TRUE(f.runUntilScene("FarmWorld"));
  EXPECT_FALSE(f.screenShown());
  EXPECT_TRUE(f.loader().isShow) << "stays set after the load";
  // Progress ÷ 0.9, clamped: 0, 0.25 / 0.9, 0.5 / 0.9, 0.75 / 0.9.
  const auto progress = f.logged("progress");
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_EQ(progress[0], "progress0");
  EXPECT_EQ(progress[1], "progress0.2777778");

  // sceneName still says FarmWorld and isShow is still set, so this reload runs without the
  // screen.
  f.loader().LoadCurrentScene();
  EXPECT_FALSE(f.screenShown());
  // Six frames cover the four build steps. The active name is the same before and after, so
  // loading() is what shows the reload has finished.
  f.step(6);
  EXPECT_EQ(f.scene(), "FarmWorld");
  EXPECT_EQ(f.engine.scenes().loading(), false);
}

TEST(SceneLoader, EveryChoiceLoadsItsNameAndAnythingElseTheIntro) {
  struct Case {
    int choice;
    const char* name;
  };
  const Case cases[] = {{0, "Intro1"},    {2, "PlayerSelection1"}, {3, "FarmWorld"},
                        {4, "CityWorld"}, {5, "SnowWorld"},        {6, "NightWorld"},
                        {7, "Intro1"},    {-1, "Intro1"}};
  for (const Case& c : cases) {
    // A fresh flow per case: "Intro1" comes up three times, and a scene already active would
    // satisfy runUntilScene at once.
    Flow f;
    f.loader().LoadScene(c.choice);
    EXPECT_EQ(f.loader().sceneName, c.name);
    EXPECT_TRUE(f.runUntilScene(c.name)) << c.name;
  }
}

TEST(SceneLoader, TheTitleLoadsThreeSecondsLaterWithoutTheLoadingScreen) {
  Flow f;
  // A marker value: finding it unchanged at the end shows that the title's path does not go
  // through sceneName.
  f.loader().sceneName = "Preset";
  f.loader().LoadScene(AllScene::title);
  f.step(179);  // 2.98 s
  EXPECT_EQ(f.scene(), "Start");
  EXPECT_FALSE(f.engine.scenes().loading());
  // Three seconds are 180 frames; the 20 allowed here cover the last of the delay and the four
  // build steps.
  ASSERT_TRUE(f.runUntilScene("TitleScene", 20));
  EXPECT_FALSE(f.loader().isShow);
  EXPECT_FALSE(f.screenShown());
  EXPECT_EQ(f.loader().sceneName, "Preset");
}

TEST(SceneLoader, ALaterSceneWithASecondLoaderKeepsTheFirstWithItsOrderAndPlace) {
  Flow f;
  SceneLoader* first = &f.loader();
  // A new loader starts at -1, so 2 can only come from the first one.
  f.loader().indexsh = 2;
  const auto tiles = f.loader().tiles;
  // Loaded through the engine, not the loader, so the second loader arrives without the first
  // one's doing.
  f.engine.scenes().load("Again");
  // Gives the second loader time to start, find the first and be removed.
  f.step(2);
  EXPECT_EQ(&f.loader(), first);
  EXPECT_EQ(f.loader().tiles, tiles);
  EXPECT_EQ(f.loader().indexsh, 2);
  // The kept loader lives outside the active scene's objects, so the right count is zero, not one.
  int loaders = 0;
  for (const auto& o : f.engine.activeScene().objects())
    loaders += o->getComponent<SceneLoader>() ? 1 : 0;
  EXPECT_EQ(loaders, 0) << "the second one removed itself";
  // Four lines are one shuffle of four entries; a second shuffle would make eight.
  EXPECT_EQ(f.logged("My shuffled tiles: ").size(), 4u) << "and never shuffled";
  // The first still hears every load.
  f.loader().LoadScene(AllScene::snow);
  ASSERT_TRUE(f.runUntilScene("SnowWorld"));
  EXPECT_FALSE(f.screenShown());
}

TEST(SceneLoader, ANameWithNoSceneLeavesTheScreenDownAndSaysSo) {
  Flow f;
  // No name has been set yet, which has a message of its own, apart from that for an unknown name.
  f.loader().LoadCurrentScene();
  EXPECT_EQ(f.logged("scene loader: no scene chosen").size(), 1u);
  f.loader().sceneName = "Nowhere";
  f.loader().LoadCurrentScene();
  EXPECT_FALSE(f.screenShown());
  EXPECT_EQ(f.logged("scene loader: no scene named 'Nowhere'").size(), 1u);
}

TEST(LogoShow, TheLogoHandsOverToTheMenuAfterOnePointTwoSecondsAndLogsBothTimes) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  fixtures::installProgress(engine);
  engine.scenes().registerSimple(
      "Logo", [](Engine& e) { e.createObject("Logo").addComponent<flow::LogoShow>(); });
  engine.scenes().registerSimple("menu", [](Engine& e) { e.createObject("Menu"); });
  engine.scenes().load("Logo");
  // 72 frames of 1/60 s end at 1.2 s on the clock, but the wait starts at the first frame, so it
  // is still one frame short.
  runner.run(72);  // 1.2 s after the first frame's 1/60
  EXPECT_EQ(engine.scenes().activeName(), "Logo");
  runner.run(2);
  EXPECT_EQ(engine.scenes().activeName(), "menu");
  std::vector<float> times;
  // stof throws on a line that does not begin with a number, so the log may hold nothing but the
  // two times.
  for (const auto& l : engine.log().lines()) times.push_back(std::stof(l));
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[0], 1.0f / 60, 1e-6f);
  // The small allowance absorbs float rounding in the summed frame times.
  EXPECT_GE(times[1] - times[0], 1.2f - 1e-4f);
}
