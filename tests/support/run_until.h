// Bounded waits: run frames until a state comes, or fail naming the state once a frame limit has
// passed. Every test that waits for something waits through this, so a game that never reaches
// the state fails in seconds instead of hanging the suite.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <string_view>

namespace testing_support {

// Steps `frames` (a callable, or anything with a step() such as a headless runner or a test
// harness) until `done()` holds, at most `limit` times; `done` is checked before every step and
// after the last. The number of steps taken goes to `steps` when it is given. Use as
//   ASSERT_TRUE(runUntil(h, [&] { return h.mover().isGrounded(); }, 600, "the runner to land"));
template <class Frames, class Done>
[[nodiscard]] testing::AssertionResult runUntil(Frames&& frames, Done&& done, int limit,
                                                std::string_view what, int* steps = nullptr) {
  int taken = 0;
  bool reached = done();
  for (; !reached && taken < limit; reached = done()) {
    if constexpr (std::invocable<Frames&>)
      frames();
    else
      frames.step();
    ++taken;
  }
  if (steps) *steps = taken;
  if (reached) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "waited " << limit << " frames for " << what;
}

}  // namespace testing_support
