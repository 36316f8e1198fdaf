// Timed routines and delayed calls.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"

using namespace platform;

namespace {

// Runs coroutines and delayed calls one fixed frame at a time and judges them by the step names
// they log, a call counter and the scheduler's counts. A World loads a scene with one Host and
// steps once, so a test begins between frames with a live object. Starting a routine runs its body
// up to the first wait; each later step adds 0.1 scaled seconds and resumes what is due.
struct Host : Behaviour {
  std::vector<std::string> steps;
  Routine waits(double seconds, std::string name) {
    steps.push_back(name + ":0");
    co_await waitSeconds(seconds);
    steps.push_back(name + ":1");
  }
  Routine frames(int n) {
    for (int i = 0; i < n; ++i) {
      steps.push_back("f" + std::to_string(engine().frame()));
      co_await nextFrame();
    }
  }
  Routine endFrame() {
    co_await endOfFrame();
    steps.push_back("eof" + std::to_string(engine().frame()));
  }
  Routine until(bool* flag) {
    // The condition reads through the pointer whenever it is tested, so the caller's bool must
    // outlive the wait.
    co_await waitUntil([flag] { return *flag; });
    steps.push_back("until");
  }
  // A condition that owns its state, named before the wait as it must be.
  Routine untilOwned(std::shared_ptr<bool> flag) {
    const auto set = [flag] { return *flag; };
    co_await waitUntil(set);
    steps.push_back("owned");
  }
  int calls = 0;
  void ping() { ++calls; }
};

struct World {
  Engine engine{{.seed = 1, .logToStderr = false}};
  // Declared after the engine because it is built from it; members are destroyed in reverse, so
  // the runner goes first.
  HeadlessRunner runner{engine, 0.1f};
  Host* host = nullptr;
  GameObject* obj = nullptr;
  World() {
    // The builder captures this and runs later, so a World must not be moved or copied. The
    // pointers it fills in dangle once a test has destroyed the object and stepped.
    engine.scenes().registerSimple("S", [this](Engine& e) {
      obj = &e.createObject("host");
      host = &obj->addComponent<Host>();
    });
    // Loading is only a request. The step carries it out and sets host and obj, which are null
    // until then.
    engine.scenes().load("S");
    runner.step();
  }
};

}  // namespace

TEST(Routines, FirstStepRunsInsideTheStartingCall) {
  World w;
  w.host->startRoutine(w.host->waits(0.25, "a"));
  EXPECT_EQ(w.host->steps, std::vector<std::string>{"a:0"});
}

TEST(Routines, ScaledWaitsResumeOnceTheTimeHasPassed) {
  World w;
  w.host->startRoutine(w.host->waits(0.25, "a"));
  w.runner.step();  // 0.1
  w.runner.step();  // 0.2
  EXPECT_EQ(w.host->steps.size(), 1u);
  w.runner.step();  // 0.3 >= 0.25
  EXPECT_EQ(w.host->steps.back(), "a:1");
}

TEST(Routines, TimeScaleZeroFreezesWaits) {
  World w;
  w.host->startRoutine(w.host->waits(0.15, "a"));
  w.engine.time().setTimeScale(0);
  // Fifty frames at scale 0 add nothing to the wait. The two frames after it add 0.2, which passes
  // 0.15.
  w.runner.run(50);
  EXPECT_EQ(w.host->steps.size(), 1u);
  w.engine.time().setTimeScale(1);
  w.runner.run(2);
  EXPECT_EQ(w.host->steps.back(), "a:1");
}

TEST(Routines, NextFrameAndEndOfFrameAndCondition) {
  World w;
  // The World has already stepped, so expected names are counted from this frame and not from
  // zero.
  const auto f = w.engine.frame();
  w.host->startRoutine(w.host->frames(3));
  w.host->startRoutine(w.host->endFrame());
  bool flag = false;
  w.host->startRoutine(w.host->until(&flag));
  // The loop logs at the start and after its first two resumes; the third resume ends it without a
  // log. The condition stays false through these three frames, so "until" can only come from the
  // fourth.
  w.runner.run(3);
  flag = true;
  w.runner.step();
  auto s = [](std::uint64_t n) { return std::to_string(n); };
  // Started outside a frame, the end-of-frame wait resumes at the end of the next frame, after
  // that frame's next-frame resume.
  EXPECT_EQ(w.host->steps, (std::vector<std::string>{"f" + s(f), "f" + s(f + 1), "eof" + s(f + 1),
                                                     "f" + s(f + 2), "until"}));
}

TEST(Routines, SeveralRunAtOnceAndEndWithTheirObject) {
  World w;
  w.host->startRoutine(w.host->waits(0.05, "a"));
  w.host->startRoutine(w.host->waits(0.05, "b"));
  // This long wait is still pending when the object is destroyed, so the count falling to 0 shows
  // that unfinished routines are dropped too. The two short ones resume in the order they were
  // started.
  w.host->startRoutine(w.host->waits(10, "c"));
  EXPECT_EQ(w.engine.scheduler().routineCount(), 3u);
  w.runner.step();
  EXPECT_EQ(w.host->steps, (std::vector<std::string>{"a:0", "b:0", "c:0", "a:1", "b:1"}));
  w.engine.destroy(*w.obj);
  w.runner.step();
  EXPECT_EQ(w.engine.scheduler().routineCount(), 0u);
}

TEST(Routines, AnOwningConditionLetsGoOnceWhenItsObjectGoesMidWait) {
  World w;
  auto flag = std::make_shared<bool>(false);
  // The shared pointer is passed by value, so the suspended routine holds its own references
  // beside the test's one.
  w.host->startRoutine(w.host->untilOwned(flag));
  w.runner.step();
  EXPECT_GT(flag.use_count(), 1) << "the waiting routine holds the condition's state";
  w.engine.destroy(*w.obj);
  w.runner.step();
  EXPECT_EQ(w.engine.scheduler().routineCount(), 0u);
  EXPECT_EQ(flag.use_count(), 1) << "released exactly once with the routine";
}

TEST(Routines, DeactivationEndsRoutines) {
  World w;
  w.host->startRoutine(w.host->waits(0.05, "a"));
  w.obj->setActive(false);
  // Checked without a step: deactivation drops the routine inside the call. Activating again does
  // not bring it back, so "a:1" stays absent although 0.3 seconds pass.
  EXPECT_EQ(w.engine.scheduler().routineCount(), 0u);
  w.obj->setActive(true);
  w.runner.run(3);
  EXPECT_EQ(w.host->steps, std::vector<std::string>{"a:0"});
}

TEST(Routines, DelayedCallRunsOnceAfterScaledSeconds) {
  World w;
  w.host->invoke(&Host::ping, 0.25);
  // Two frames reach 0.2, short of 0.25, and the third reaches 0.3. The ten frames after that show
  // the call does not repeat.
  w.runner.run(2);
  EXPECT_EQ(w.host->calls, 0);
  w.runner.step();
  EXPECT_EQ(w.host->calls, 1);
  w.runner.run(10);
  EXPECT_EQ(w.host->calls, 1);
}

TEST(Routines, DelayedCallOfDestroyedBehaviourNeverRuns) {
  World w;
  w.host->invoke(&Host::ping, 0.05);
  Host* h = w.host;
  w.engine.destroy(*w.obj);
  w.runner.step();  // destroyed at the end of this frame, before the call could fire next frame
  // Asks the scheduler and not the Host's counter, because the Host no longer exists after the
  // step.
  EXPECT_EQ(w.engine.scheduler().pendingCalls(), 0u);
  (void)h;
}

namespace {
// A routine that deactivates its own object mid-step must end cleanly once it suspends.
struct SelfStopper : Behaviour {
  // Counts resumes past the wait; staying at 0 shows the routine was dropped and not continued.
  int after = 0;
  Routine run() {
    // This runs inside startRoutine while the body is still executing. A coroutine may be
    // destroyed only while suspended, so its removal has to wait for the co_await below.
    gameObject().setActive(false);
    co_await nextFrame();
    ++after;
  }
};
}  // namespace

TEST(Routines, RoutineThatDeactivatesItsObjectEndsSafely) {
  World w;
  auto& s = w.engine.createObject("s").addComponent<SelfStopper>();
  s.startRoutine(s.run());
  w.runner.run(3);
  // Reading s is valid here because its object was deactivated, not destroyed.
  EXPECT_EQ(s.after, 0);
  EXPECT_EQ(w.engine.scheduler().routineCount(), 0u);
}
