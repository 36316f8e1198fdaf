// Random draws, blends, number texts and the registry.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/mathx.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "support/decimal_comma.h"

using namespace platform;

// Checks the small value helpers directly, with no engine built. Tables of cases feed loops that
// print the input on failure, so the row at fault can be found from the log. Generators get fixed
// seeds, which makes their draws the same on each run.
TEST(Random, RangeExcludesTheUpperBoundAndCoversTheRest) {
  Random r(7);
  // With three possible values and 3000 draws, a value missing from the set means it cannot be
  // drawn, not bad luck.
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) {
    int v = r.range(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  // An empty range gives its lower bound back, and a range one wide leaves a single answer.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(0, 1), 0);
  for (int i = 0; i < 100; ++i) EXPECT_LT(r.range(-3, -1), -1);
}

TEST(Random, SameSeedSameDraws) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    differs |= x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, InsideUnitSphere) {
  Random r(3);
  Vec3 sum(0);
  for (int i = 0; i < 2000; ++i) {
    Vec3 p = r.insideUnitSphere();
    ASSERT_LE(glm::length(p), 1.0f);
    sum += p;
  }
  // For evenly spread points the mean of 2000 draws lies around 0.02 from the origin, so 0.1
  // leaves ample room while still catching a lopsided spread.
  EXPECT_LT(glm::length(sum / 2000.0f), 0.1f);  // centred
}

TEST(Blend, FactorIsClamped) {
  struct Case {
    float a, b, t, want;
  };
  // Results are compared exactly. The third-to-last idea matters most at a factor of 1: computing
  // a + (b - a) * t can round, yet 3.3 to -7.1 must end on -7.1 itself.
  for (const Case& c : {Case{0, 10, 0.5f, 5}, Case{0, 10, -1, 0}, Case{0, 10, 10, 10},
                        Case{3.3f, -7.1f, 1, -7.1f}, Case{2, 4, 0, 2}}) {
    EXPECT_EQ(lerp(c.a, c.b, c.t), c.want) << c.a << " " << c.b << " " << c.t;
  }
  Vec3 v = lerp(Vec3(0, 0, 0), Vec3(1, 2, 3), 2.0f);
  EXPECT_EQ(v, Vec3(1, 2, 3));
}

TEST(ScoreText, PaddedAndPlainForms) {
  struct Case {
    double v;
    const char* padded;
    const char* f0;
  };
  // Halves round away from zero, so -2.5 gives -3 where rounding to even would give -2. The minus
  // sign is not counted in the seven digits, and -0.4 loses it on becoming zero. Huge values stop
  // at the long long maximum or its negative.
  for (const Case& c :
       {Case{0, "0000000", "0"}, Case{1234.6, "0001235", "1235"}, Case{123.5, "0000124", "124"},
        Case{123.4, "0000123", "123"}, Case{12345678, "12345678", "12345678"},
        Case{-2.5, "-0000003", "-3"}, Case{-0.4, "0000000", "0"},
        // What a tampered store may hold.
        Case{std::nan(""), "0000000", "0"},
        Case{1e30, "9223372036854775807", "9223372036854775807"},
        Case{-1e30, "-9223372036854775807", "-9223372036854775807"}}) {
    EXPECT_EQ(formatPadded7(c.v), c.padded) << c.v;
    EXPECT_EQ(formatF0(c.v), c.f0) << c.v;
  }
}

TEST(ScoreText, FloatTextIgnoresTheLocale) {
  testing_support::DecimalCommaLocale comma;
  ASSERT_TRUE(comma.active()) << "localedef could not make a decimal-comma locale";
  EXPECT_EQ(formatFloat(123.5f), "123.5");
  EXPECT_EQ(formatFloat(4.0f), "4");
  EXPECT_EQ(formatFloat(0.1f), "0.1");
}

TEST(Registry, OneInstancePerTypeAndReplaceable) {
  struct State {
    int n = 0;
  };
  Registry reg;
  reg.get<State>().n = 5;
  EXPECT_EQ(reg.get<State>().n, 5);
  // Replaces the instance holding 5, so the next get sees a fresh 0. Looking up a type that was
  // not stored gives null.
  reg.set(std::make_unique<State>());
  EXPECT_EQ(reg.get<State>().n, 0);
  EXPECT_EQ(reg.find<int>(), nullptr);
}
