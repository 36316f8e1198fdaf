// Loading scenes at once and in the background.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"

using namespace platform;

namespace {
// Follows scene switches through a fixture that starts in a one-object Menu and can move to a
// World built in four steps. A plain load is carried out whole by the next runner step. A
// background load builds one part per frame beside the running scene and switches in the frame
// after the last part. Names of loaded scenes are collected in order, so tests can tell a finished
// build from a completed switch.
struct Scenes {
  Engine engine{{.seed = 1, .logToStderr = false}};
  HeadlessRunner runner{engine};
  std::vector<std::string> loaded;
  Scenes() {
    engine.scenes().registerSimple("Menu", [](Engine& e) { e.createObject("menuThing"); });
    engine.scenes().registerScene("World", [](SceneSteps& s) {
      // Each step keeps its own copy of i, because it runs after this loop has ended.
      for (int i = 0; i < 4; ++i)
        s.add([i](Engine& e) { e.createObject("part" + std::to_string(i)); });
    });
    // Registered before the first load, so "Menu" is already the first entry when a test begins.
    engine.scenes().onLoaded([this](const std::string& n) { loaded.push_back(n); });
    engine.scenes().load("Menu");
    runner.step();
  }
};
}  // namespace

TEST(SceneLoading, LoadAtOnceSwitchesAtTheNextFrame) {
  Scenes s;
  EXPECT_EQ(s.engine.scenes().activeName(), "Menu");
  s.engine.scenes().load("World");
  EXPECT_NE(s.engine.find("menuThing"), nullptr);  // nothing changes before the frame ends
  s.runner.step();
  EXPECT_EQ(s.engine.scenes().activeName(), "World");
  EXPECT_EQ(s.engine.find("menuThing"), nullptr);
  // The last of the four parts is present, so a plain load ran all the steps within one frame.
  EXPECT_NE(s.engine.find("part3"), nullptr);
  EXPECT_EQ(s.loaded, (std::vector<std::string>{"Menu", "World"}));
}

TEST(SceneLoading, BackgroundLoadReportsRealProgressThenSwitches) {
  Scenes s;
  auto op = s.engine.scenes().loadAsync("World");
  std::vector<float> progress;
  for (int i = 0; i < 4; ++i) {
    s.runner.step();
    progress.push_back(op->progress());
    // The old scene runs on and the new scene's objects are not in play yet.
    EXPECT_EQ(s.engine.scenes().activeName(), "Menu");
    EXPECT_EQ(s.engine.find("part0"), nullptr);
  }
  // One of four steps is built per frame. Quarters are exact in binary, so comparing floats for
  // equality works here.
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_TRUE(op->isDone());
  // The operation is done once everything is built, but the switch has not happened: only "Menu"
  // has been reported so far.
  EXPECT_EQ(s.loaded.size(), 1u);
  s.runner.step();
  EXPECT_EQ(s.engine.scenes().activeName(), "World");
  EXPECT_NE(s.engine.find("part0"), nullptr);
  EXPECT_EQ(s.loaded.back(), "World");
}

TEST(SceneLoading, UnknownSceneIsLoggedAndTheSceneRunsOn) {
  Scenes s;
  s.engine.scenes().load("Nowhere");
  // An unknown name still yields an operation that can be queried, but it stays unfinished, so a
  // caller must not count on isDone alone to end a wait.
  auto op = s.engine.scenes().loadAsync("Nowhere");
  s.runner.run(3);
  EXPECT_EQ(s.engine.scenes().activeName(), "Menu");
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(s.engine.log().contains("Nowhere"));
}

TEST(SceneLoading, HandlerCanLeave) {
  Scenes s;
  int calls = 0;
  int id = s.engine.scenes().onLoaded([&](const std::string&) { ++calls; });
  s.engine.scenes().load("World");
  s.runner.step();
  // The id from onLoaded picks out this handler. The first switch made the count 1, and the second
  // no longer reaches it.
  s.engine.scenes().removeLoaded(id);
  s.engine.scenes().load("Menu");
  s.runner.step();
  EXPECT_EQ(calls, 1);
}

namespace {
struct DetachCounter : Component {
  int* detached;
  explicit DetachCounter(int* d) : detached(d) {}
  void onDetach() override { ++*detached; }
};
}  // namespace

TEST(SceneLoading, ReplacedBackgroundLoadTakesItsComponentsOutCleanly) {
  // Declared before the fixture so that it outlives the engine and the components holding its
  // address.
  int detached = 0;
  Scenes s;
  s.engine.scenes().registerScene("Slow", [&detached](SceneSteps& steps) {
    for (int i = 0; i < 3; ++i)
      steps.add([&detached](Engine& e) {
        e.createObject("slow").addComponent<DetachCounter>(&detached);
      });
  });
  auto op = s.engine.scenes().loadAsync("Slow");
  s.runner.run(2);  // two of three steps built
  s.engine.scenes().load("Menu");
  // Checked before stepping: the new load discards the half-built scene within the call, detaching
  // both components built so far.
  EXPECT_EQ(detached, 2);
  s.runner.step();
  EXPECT_EQ(s.engine.scenes().activeName(), "Menu");
  // The replaced operation stays unfinished even though another scene has loaded.
  EXPECT_FALSE(op->isDone());
}
