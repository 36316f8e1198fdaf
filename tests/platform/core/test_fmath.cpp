// Our own transcendental functions against long double references: within one float ulp
// everywhere the game turns, grows or blends, with the edge values exact.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/fmath.h"

namespace fm = platform::fmath;

namespace {

// Distance in float ulps between a result and the exact value (rounded to float).
double ulps(float got, long double exact) {
  const float want = static_cast<float>(exact);
  // Equal values leave early. This also covers two equal infinities, whose difference below would
  // be NaN.
  if (got == want) return 0;
  // One ulp is the gap from the wanted value's size up to the next float, about 1.19e-7 at 1.
  const float ulp =
      std::nextafter(std::abs(want), std::numeric_limits<float>::infinity()) - std::abs(want);
  // The error is taken from the unrounded exact value. A bound of 1 therefore accepts the float on
  // either side of it, not only the nearest one.
  return static_cast<double>(std::abs(static_cast<long double>(got) - exact) / ulp);
}

// Gives n + 1 evenly spaced values with both ends included. Each is worked out from its index, so
// rounding errors do not add up along the way.
std::vector<float> sweep(float from, float to, int n) {
  std::vector<float> out;
  for (int i = 0; i <= n; ++i) out.push_back(from + (to - from) * static_cast<float>(i) / n);
  return out;
}

}  // namespace

TEST(Fmath, WithinOneUlpOfTheExactValue) {
  struct Case {
    const char* name;
    float (*ours)(float);
    long double (*exact)(long double);
    float from, to;
  };
  // Sine is swept twice: over the wide range the points lie 0.072 apart, which leaves few near 0,
  // while the small range places them 1e-7 apart.
  const Case cases[] = {
      {"sin", fm::sin, [](long double x) { return std::sin(x); }, -720, 720},
      {"sin small", fm::sin, [](long double x) { return std::sin(x); }, -1e-3f, 1e-3f},
      {"cos", fm::cos, [](long double x) { return std::cos(x); }, -720, 720},
      {"asin", fm::asin, [](long double x) { return std::asin(x); }, -1, 1},
      {"acos", fm::acos, [](long double x) { return std::acos(x); }, -1, 1},
      {"atan", fm::atan, [](long double x) { return std::atan(x); }, -50, 50},
      {"exp", fm::exp, [](long double x) { return std::exp(x); }, -80, 80},
      {"log", fm::log, [](long double x) { return std::log(x); }, 1e-6f, 1e6f},
  };
  for (const Case& c : cases) {
    double worst = 0;
    for (float x : sweep(c.from, c.to, 20000)) {
      // Near a zero of the function an absolute bound is the honest one.
      const long double exact = c.exact(x);
      // An ulp shrinks with the value, to about 7e-15 at 1e-7, so close to a zero crossing a tiny
      // absolute error would count as a great many ulps.
      if (std::abs(exact) < 1e-6L) {
        EXPECT_NEAR(c.ours(x), static_cast<double>(exact), 1e-7) << c.name << "(" << x << ")";
        continue;
      }
      worst = std::max(worst, ulps(c.ours(x), exact));
    }
    // Checking only the worst point gives one failure per function instead of thousands.
    EXPECT_LE(worst, 1.0) << c.name;
  }
}

TEST(Fmath, Atan2AndPowOverTheirPlanes) {
  double worst = 0;
  for (float y : sweep(-9, 9, 180))
    for (float x : sweep(-9, 9, 170)) {
      // Both sweeps pass exactly through 0, so the two axes are covered and the origin, which has
      // no direction, does come up and is left out.
      if (x == 0 && y == 0) continue;
      worst = std::max(worst, ulps(fm::atan2(y, x), std::atan2(static_cast<long double>(y),
                                                               static_cast<long double>(x))));
    }
  EXPECT_LE(worst, 1.0) << "atan2";
  // Cleared so that the error found for atan2 does not count against pow.
  worst = 0;
  // Bases stay positive because a negative one with a fractional exponent has no real result. The
  // results lie between about 1e-12 and 1e12, well inside the float range.
  for (float x : sweep(0.01f, 40, 300))
    for (float y : sweep(-6, 6, 120))
      worst = std::max(worst, ulps(fm::pow(x, y), std::pow(static_cast<long double>(x),
                                                           static_cast<long double>(y))));
  EXPECT_LE(worst, 1.0) << "pow";
}

TEST(Fmath, EdgeValuesAreExact) {
  const float inf = std::numeric_limits<float>::infinity();
  // The literal rounds to the float nearest pi, and halving a float is exact here, so both can be
  // compared for equality.
  const float pi = 3.14159265358979f, half = pi / 2;
  struct Case {
    const char* what;
    float got, want;
  };
  // Some rows turn on a sign or a limit: -0 picks the lower side of the cut, so atan2(-0, -1) is
  // -pi; e^100 is about 2.7e43, above the largest float, and becomes infinity; fmod keeps the sign
  // of its first argument, so -725 leaves -5.
  const Case cases[] = {
      {"sin 0", fm::sin(0), 0},
      {"cos 0", fm::cos(0), 1},
      {"asin 1", fm::asin(1), half},
      {"asin -1", fm::asin(-1), -half},
      {"acos 1", fm::acos(1), 0},
      {"acos -1", fm::acos(-1), pi},
      {"atan2 0 1", fm::atan2(0, 1), 0},
      {"atan2 0 -1", fm::atan2(0, -1), pi},
      {"atan2 1 0", fm::atan2(1, 0), half},
      {"atan2 -1 0", fm::atan2(-1, 0), -half},
      {"atan2 -0 -1", fm::atan2(-0.0f, -1), -pi},
      {"atan inf", fm::atan(inf), half},
      {"exp 0", fm::exp(0), 1},
      {"exp -inf", fm::exp(-inf), 0},
      {"exp 100", fm::exp(100), inf},
      {"log 1", fm::log(1), 0},
      {"log 0", fm::log(0), -inf},
      {"pow x 0", fm::pow(-3, 0), 1},
      {"pow 2 10", fm::pow(2, 10), 1024},
      {"pow -2 3", fm::pow(-2, 3), -8},
      {"pow 0 -1", fm::pow(0, -1), inf},
      {"pow 4 0.5", fm::pow(4, 0.5f), 2},
      {"fmod", fm::fmod(725, 360), 5},
      {"fmod negative", fm::fmod(-725, 360), -5},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  // NaN equals nothing, itself included, so these results cannot go in the table.
  EXPECT_TRUE(std::isnan(fm::asin(1.5f)));
  EXPECT_TRUE(std::isnan(fm::log(-1)));
  EXPECT_TRUE(std::isnan(fm::pow(-2, 0.5f)));
  EXPECT_TRUE(std::isnan(fm::sin(inf)));
  // -0 == 0 holds, so only the sign bit can show that sine keeps the sign of a negative zero.
  EXPECT_TRUE(std::signbit(fm::sin(-0.0f)));
}
