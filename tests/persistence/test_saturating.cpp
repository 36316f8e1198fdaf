// Saturating addition of stored totals.
#include <gtest/gtest.h>

#include <limits>

#include "persistence/saturating.h"

using persistence::saturatingAdd;

// Tries sums inside the range, at its edges and beyond them. kMax - 150 plus 300 would be 150 too
// large and stops at kMax, while kMax plus kMin is exactly -1 and must not be clamped.
TEST(SaturatingAdd, StopsAtEitherLimitAndIsExactBetween) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t a, b, sum;
  };
  const Case cases[] = {
      {2, 3, 5},           {-7, 4, -3},
      {kMax - 1, 1, kMax}, {kMax, 1, kMax},
      {kMax, kMax, kMax},  {kMin + 1, -1, kMin},
      {kMin, -1, kMin},    {kMin, kMin, kMin},
      {kMax, kMin, -1},    {kMax - 150, 300, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    // Swapped operands, in case a limit check looks at only one of them.
    EXPECT_EQ(saturatingAdd(c.b, c.a), c.sum) << c.b << " + " << c.a;
  }
  // Signed overflow is an error in a constant expression, so compiling this proves that the sum
  // never overflows on the way.
  static_assert(saturatingAdd(kMax, 1) == kMax);
}
