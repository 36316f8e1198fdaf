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
  // One physics tick falls in the first frame, but a behaviour joins them only once started.
  engine.step(0.025f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:tick", "a:late"}));
  log.clear();
  engine.step(0.015f);  // accumulator 0.02: one more tick
  EXPECT_EQ(log, (std::vector<std::string>{"a:physics", "a:tick", "a:late"}));
}

TEST(FrameLoop, PhysicsTicksFollowScaledTimeAndStopAtScaleZero) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine engine({.seed = 1, .logToStderr = false});
  engine.scenes().registerSimple(
      "S", [&](Engine& e) { e.createObject("a").addComponent<Recorder>(&log, "a"); });
  engine.scenes().load("S");
  HeadlessRunner runner(engine, 0.01f);
  runner.run(100);  // one second: 50 physics ticks
  auto count = [&] { return std::count(log.begin(), log.end(), "a:physics"); };
  EXPECT_EQ(count(), 50);
  engine.time().setTimeScale(0);
  log.clear();
  runner.run(100);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:tick"), 100);
  EXPECT_EQ(engine.time().deltaTime(), 0.0f);
}

TEST(FrameLoop, FrameTimeIsCappedAndScaled) {
  Engine engine({.seed = 1, .logToStderr = false});
  engine.step(2.0f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 1.0f / 3.0f);
  engine.time().setTimeScale(0.5f);
  engine.step(0.1f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 0.1f);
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
  engine.step(0.01f);
  // Creation hooks run at once; nothing else in the frame it was made.
  EXPECT_EQ(log, (std::vector<std::string>{"b:create", "b:enable"}));
  log.clear();
  engine.step(0.01f);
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
  engine.step(0.01f);
  EXPECT_TRUE(log.empty());
  obj->setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable"}));
  engine.step(0.01f);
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
  engine.step(0.01f);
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
  engine.step(0.02f);
  engine.step(0.02f);
  EXPECT_EQ(maker.renders, 2);
  EXPECT_NE(engine.findSystem<Made<15>>(), nullptr);
}
