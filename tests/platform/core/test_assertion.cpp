// The assertion macro: where it is live (debug and sanitizer builds) a broken invariant stops the
// program with the place and the reason; release builds compile it out, condition and all.
#include <gtest/gtest.h>

#include "platform/core/assertion.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"

using platform::GameObject;
using platform::Handle;

TEST(Assertion, TheConditionIsEvaluatedOnlyWhereAssertionsAreLive) {
  int evaluated = 0;
  SPUD_ASSERT(++evaluated > 0, "counts its evaluations");
#if SPUDRUN_ASSERTIONS
  EXPECT_EQ(evaluated, 1);
#else
  EXPECT_EQ(evaluated, 0);
#endif
}

TEST(AssertionDeathTest, DereferencingADeadOrEmptyHandleStops) {
#if SPUDRUN_ASSERTIONS
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  platform::Engine engine({.seed = 1, .logToStderr = false});
  Handle<GameObject> gone = engine.createObject("Gone");
  engine.destroy(*gone);
  engine.step(1.0f / 60);
  ASSERT_EQ(gone.get(), nullptr);
  EXPECT_DEATH(gone->name(), "assertion failed: a handle dereferenced after its target was");
  EXPECT_DEATH((*Handle<GameObject>()).name(), "handle.h:[0-9]+: assertion failed");
#else
  GTEST_SKIP() << "assertions are compiled out of this build";
#endif
}
