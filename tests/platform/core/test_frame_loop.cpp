// Frame order of the hooks and when first-frame hooks run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"

using namespace platform;

namespace {

struct Recorder : Behaviour {
  std::vector<std::string>* out;
  std::string tag;
  Recorder(std::vector<std::string>* o, std::string t) : out(o), tag(std::move(t)) {}
  void note(const char* hook) { out->push_back(tag + ":" + hook); }
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onStart() override { note("start"); }
  void onPhysicsTick() override { note("physics"); }
  void onTick() override { note("tick"); }
  void onLateTick() override { note("late"); }
  void onDestroy() override { note("destroy"); }
};

}  // namespace

TEST(FrameLoop, HooksRunInFrameOrder) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine engine({.seed = 1, .logToStderr = false});
  engine.scenes().registerSimple(
      "S", [&](Engine& e) { e.createObject("a").addComponent<Recorder>(&log, "a"); });
  engine.scenes().load("S");
  // Steps of 1/60 s, physics ticks of 0.02 s: the first tick falls in the second step.
  engine.step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:tick", "a:late"}));
  log.clear();
  engine.step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:physics", "a:tick", "a:late"}));
}

TEST(FrameLoop, PhysicsTicksFollowScaledTimeAndStopAtScaleZero) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine engine({.seed = 1, .logToStderr = false});
  engine.scenes().registerSimple(
      "S", [&](Engine& e) { e.createObject("a").addComponent<Recorder>(&log, "a"); });
  engine.scenes().load("S");
  HeadlessRunner runner(engine);
  runner.run(60);  // one second: 50 physics ticks
  auto count = [&] { return std::count(log.begin(), log.end(), "a:physics"); };
  EXPECT_EQ(count(), 50);
  engine.time().setTimeScale(0);
  log.clear();
  runner.run(60);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:tick"), 60);
  EXPECT_EQ(engine.time().deltaTime(), 0.0f);
}

namespace {
struct DrawCounter : System {
  explicit DrawCounter(Engine&) {}
  int draws = 0, renders = 0;
  void render() override { ++renders; }
  void draw() override { ++draws; }
};
}  // namespace

TEST(FrameLoop, ADrawnFrameRunsTheStepsItsTimeAsksAndDrawsOnce) {
  Engine engine({.seed = 1, .logToStderr = false});
  auto& counter = engine.system<DrawCounter>();
  struct Case {
    double seconds;
    int steps;
    float interpolation;  // where the draw lies between the last two steps
  };
  // The game runs up to the display's moment: a slower display draws each last step as it is,
  // a faster one draws between steps at its own moment. A stall runs eight steps at most, the
  // rest of its time given up.
  const Case cases[] = {
      {1.0 / 60, 1, 1},  {1.0 / 30, 2, 1}, {1.0 / 20, 3, 1}, {1.0 / 120, 1, 0.5f},
      {1.0 / 120, 0, 1}, {0.025, 2, 0.5f}, {0.025, 1, 1},    {2.0, 8, 1},
  };

  std::uint64_t frame = 0;
  int draws = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(engine.advance(c.seconds), c.steps) << c.seconds;
    frame += static_cast<std::uint64_t>(c.steps);
    EXPECT_EQ(engine.frame(), frame);
    EXPECT_NEAR(engine.time().interpolation(), c.interpolation, 1e-4) << c.seconds;
    EXPECT_EQ(counter.draws, ++draws);
    EXPECT_EQ(counter.renders, static_cast<int>(frame));
  }
  EXPECT_EQ(engine.time().framesDrawn(), static_cast<std::uint64_t>(draws));
}

TEST(FrameLoop, EveryStepIsASixtiethScaledByTheTimeScale) {
  Engine engine({.seed = 1, .logToStderr = false});
  engine.advance(0.5);  // a stall: eight steps
  EXPECT_EQ(engine.frame(), 8u);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 1.0f / 60);
  engine.time().setTimeScale(0.5f);
  engine.step();
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 1.0f / 120);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 1.0f / 60);
  EXPECT_NEAR(engine.time().time(), 8 / 60.0 + 1 / 120.0, 1e-6);
}

TEST(FrameLoop, AnEdgeBelongsToTheStepThatSawIt) {
  Engine engine({.seed = 1, .logToStderr = false});
  struct Presses : Behaviour {
    int seen = 0;
    void onTick() override { seen += engine().input().pointerPressed() ? 1 : 0; }
  };
  Presses* p = nullptr;
  engine.scenes().registerSimple(
      "S", [&](Engine& e) { p = &e.createObject("a").addComponent<Presses>(); });
  engine.scenes().load("S");
  engine.step();
  // A press in a frame of three steps is seen once; one in a frame of none waits for the next.
  engine.input().pressPointer({10, 10});
  engine.advance(1.0 / 20);
  EXPECT_EQ(p->seen, 1);
  engine.input().releasePointer({10, 10});
  engine.step();
  ASSERT_EQ(engine.advance(1.0 / 120), 1);  // now half a step ahead of the display
  engine.input().pressPointer({10, 10});
  ASSERT_EQ(engine.advance(1.0 / 240), 0);
  EXPECT_EQ(p->seen, 1);
  engine.advance(1.0 / 60);
  EXPECT_EQ(p->seen, 2);
}

namespace {
// Spawns a recorder from inside its frame tick on the first frame.
struct Spawner : Behaviour {
  std::vector<std::string>* out;
  explicit Spawner(std::vector<std::string>* o) : out(o) {}
  bool done = false;
  void onTick() override {
    if (done) return;
    done = true;
    engine().createObject("b").addComponent<Recorder>(out, "b");
  }
};
}  // namespace

TEST(FrameLoop, ObjectSpawnedMidFrameStartsNextFrameBeforeItsFirstTick) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine engine({.seed = 1, .logToStderr = false});
  engine.scenes().registerSimple(
      "S", [&](Engine& e) { e.createObject("s").addComponent<Spawner>(&log); });
  engine.scenes().load("S");
  engine.step();
  // Creation hooks run at once; nothing else in the frame it was made.
  EXPECT_EQ(log, (std::vector<std::string>{"b:create", "b:enable"}));
  log.clear();
  engine.step();
  EXPECT_EQ(log, (std::vector<std::string>{"b:start", "b:tick", "b:late"}));
}

TEST(FrameLoop, InactiveObjectWakesWhenActivated) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine engine({.seed = 1, .logToStderr = false});
  GameObject* obj = nullptr;
  engine.scenes().registerSimple("S", [&](Engine& e) {
    obj = &e.createObject("a");
    obj->addComponent<Recorder>(&log, "a");
    obj->setActive(false);
  });
  engine.scenes().load("S");
  engine.step();
  EXPECT_TRUE(log.empty());
  obj->setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable"}));
  engine.step();
  obj->setActive(false);
  EXPECT_EQ(log.back(), "a:disable");
  EXPECT_EQ(engine.findWithTag("Untagged"), nullptr);
}

TEST(FrameLoop, AppPauseReachesLiveBehaviours) {
  struct Pausable : Behaviour {
    int pauses = 0, resumes = 0;
    void onAppPause(bool p) override { (p ? pauses : resumes)++; }
  };
  Engine engine({.seed = 1, .logToStderr = false});
  Pausable* p = nullptr;
  engine.scenes().registerSimple(
      "S", [&](Engine& e) { p = &e.createObject("a").addComponent<Pausable>(); });
  engine.scenes().load("S");
  engine.step();
  engine.raiseAppPause(true);
  engine.raiseAppPause(false);
  EXPECT_EQ(p->pauses, 1);
  EXPECT_EQ(p->resumes, 1);
}

namespace {
// Makes many systems from its render hook, as a renderer makes the models it draws on first use.
struct Maker : System {
  explicit Maker(Engine& e) : engine(e) {}
  Engine& engine;
  int renders = 0;
  void render() override;
};
template <int N>
struct Made : System {
  explicit Made(Engine&) {}
};
void Maker::render() {
  ++renders;
  [this]<int... I>(std::integer_sequence<int, I...>) { (engine.system<Made<I>>(), ...); }
  (std::make_integer_sequence<int, 16>());
}
}  // namespace

TEST(FrameLoop, ASystemMadeInsideAFramePhaseJoinsWithoutBreakingTheLoop) {
  Engine engine({.seed = 1, .logToStderr = false});
  Maker& maker = engine.system<Maker>();
  engine.system<Made<100>>();  // one after it, which the loop still has to reach
  engine.step();
  engine.step();
  EXPECT_EQ(maker.renders, 2);
  EXPECT_NE(engine.findSystem<Made<15>>(), nullptr);
}

// A section with nothing to say leaves the dump as it was; a plain one that says null keeps its
// key, as dumps have always had it.
TEST(StateDump, AnOptionalSectionIsLeftOutWhileItSaysNothing) {
  platform::Engine e({.logToStderr = false});
  bool racing = false;
  e.addStateSection("plain", [](platform::Engine&) { return platform::Json(nullptr); });
  e.addOptionalSection("race", [&racing](platform::Engine&) {
    return racing ? platform::Json(12.5f) : platform::Json(nullptr);
  });
  const std::string before = e.dumpState().dump();
  EXPECT_EQ(before.find("\"race\""), std::string::npos) << before;
  EXPECT_NE(before.find("\"plain\":null"), std::string::npos) << before;
  racing = true;
  EXPECT_NE(e.dumpState().dump().find("\"race\":12.5"), std::string::npos);
  // Set again as a plain section, it is one.
  racing = false;
  e.addStateSection("race", [](platform::Engine&) { return platform::Json(nullptr); });
  EXPECT_NE(e.dumpState().dump().find("\"race\":null"), std::string::npos);
}
