// The assertion macro: where it is live (debug and sanitizer builds) a broken invariant stops the
// program with the place and the reason; release builds compile it out, condition and all.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/assertion.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"

using platform::GameObject;
using platform::Handle;

TEST(Assertion, TheConditionIsEvaluatedOnlyWhereAssertionsAreLive) {
  int evaluated = 0;
  // The increment sits inside the condition, so the count tells whether the macro ran it. Work the
  // program needs must not be put there, as it would vanish from release builds.
  SPUD_ASSERT(++evaluated > 0, "counts its evaluations");
#if SPUDRUN_ASSERTIONS
  EXPECT_EQ(evaluated, 1);
#else
  EXPECT_EQ(evaluated, 0);
#endif
}

TEST(AssertionDeathTest, DereferencingADeadOrEmptyHandleStops) {
#if SPUDRUN_ASSERTIONS
  // In this style the child process runs the test binary again up to the death check, instead of
  // carrying on from a fork of a process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  platform::Engine engine({.seed = 1, .logToStderr = false});
  Handle<GameObject> gone = engine.createObject("Gone");
  engine.destroy(*gone);
  engine.step();
  // Makes sure the handle really is dead by now; otherwise the check below would not be about a
  // dead handle.
  ASSERT_EQ(gone.get(), nullptr);
  EXPECT_DEATH(gone->name(), "assertion failed: a handle dereferenced after its target was");
  // A handle that never had a target must stop in the same way. The pattern accepts any line
  // number, so edits to the header do not break it.
  EXPECT_DEATH((*Handle<GameObject>()).name(), "handle.h:[0-9]+: assertion failed");
#else
  GTEST_SKIP() << "assertions are compiled out of this build";
#endif
}

namespace {

// Steps the engine from inside its own frame.
struct Restepper : platform::Behaviour {
  // Ticks run within Engine::step, so this call enters the step a second time.
  void onTick() override { engine().step(); }
};

}  // namespace

TEST(AssertionDeathTest, TheEnginesEntryPointsStopOnACallFromTheWrongPlace) {
#if SPUDRUN_ASSERTIONS
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    // Each call gets two engines, since some of the mistakes need an object that belongs to the
    // other one.
    std::function<void(platform::Engine&, platform::Engine& other)> call;
    const char* message;
  };
  const Case cases[] = {
      {"a step inside a step",
       [](platform::Engine& e, platform::Engine&) {
         e.createObject("Loop").addComponent<Restepper>();
         e.step();
         e.step();
       },
       "Engine::step called from inside a frame"},
      {"a load from a build step",
       [](platform::Engine& e, platform::Engine&) {
         // Inner is registered first, so that the load is refused for where it is asked from and
         // not for an unknown name.
         e.scenes().registerSimple("Inner", [](platform::Engine&) {});
         e.scenes().registerSimple("Outer", [](platform::Engine& b) { b.scenes().load("Inner"); });
         e.scenes().load("Outer");
         e.step();
       },
       "a scene load asked for by a scene's build step"},
      {"a parent of another engine",
       [](platform::Engine& e, platform::Engine& other) {
         e.createObject("Child", &other.createObject("Parent"));
       },
       "a new object's parent is another engine's"},
      {"a destroy through another engine",
       [](platform::Engine& e, platform::Engine& other) { e.destroy(other.createObject("X")); },
       "an object destroyed through another engine"},
      {"an empty template",
       [](platform::Engine& e, platform::Engine&) { e.instantiate(platform::Prefab()); },
       "an empty template instantiated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both engines are built inside the statement, so each case starts with fresh ones and the
    // broken state dies with the child process. The message must match too: a crash for another
    // reason fails the case.
    EXPECT_DEATH(
        {
          platform::Engine engine({.seed = 1, .logToStderr = false});
          platform::Engine other({.seed = 1, .logToStderr = false});
          c.call(engine, other);
        },
        c.message);
  }
#else
  GTEST_SKIP() << "assertions are compiled out of this build";
#endif
}
