// The C library's stand-in for floating-point to_chars / from_chars (the browser build's) must give
// exactly the standard library's results: stored numbers are shared between the builds.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/core/float_chars.h"

namespace {

// Takes the shortest text that reads back to the same T. The overload follows T, so a float must
// stay a float: 0.1f gives "0.1", while widened to double it would give "0.10000000149011612".
template <class T>
std::string standardText(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

template <class T>
std::string ownText(T v) {
  char buf[64];
  // The cast to double loses the type, so the last argument tells the two apart: 9 significant
  // digits are enough to round-trip a float, 17 a double.
  auto r = platform::floatToChars(buf, buf + sizeof buf, static_cast<double>(v),
                                  std::is_same_v<T, float> ? 9 : 17);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

TEST(FloatChars, WritesWhatTheStandardWritesForFloats) {
  const float cases[] = {0.0f,
                         -0.0f,
                         1.0f,
                         -2.5f,
                         123.5f,
                         6.4680233f,
                         0.1f,
                         1e-7f,
                         1.5e-7f,
                         100000000.0f,
                         16777216.0f,
                         16777217.0f,
                         1e20f,
                         3.4028235e38f,
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
  for (float v : cases) EXPECT_EQ(ownText(v), standardText(v)) << standardText(v);
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    // Random bits instead of a uniform range reach every exponent, denormals and infinities
    // included. The fixed seed repeats the same values each run.
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (v != v) continue;  // NaN payloads have no one text
    ASSERT_EQ(ownText(v), standardText(v)) << "bits " << std::bit_cast<std::uint32_t>(v);
  }
}

TEST(FloatChars, WritesWhatTheStandardWritesForDoubles) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 100000; ++i) {
    const double v = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
    if (v != v) continue;
    ASSERT_EQ(ownText(v), standardText(v)) << "bits " << std::bit_cast<std::uint64_t>(v);
  }
  // The last value is 2^53 + 1, which no double holds: it becomes 9007199254740992.
  for (double v : {0.1, 1e300, 5e-324, 1.0 / 3.0, 9007199254740993.0})
    EXPECT_EQ(ownText(v), standardText(v));
}

TEST(FloatChars, ReadsWhatTheStandardReads) {
  struct Case {
    const char* text;
  };
  const Case cases[] = {{"1.5"},   {"-5"},  {"+5"},    {" 5"},    {"5 "},        {""},
                        {"-"},     {".5"},  {"5."},    {"1e3"},   {"1e"},        {"1e+"},
                        {"0x10"},  {"inf"}, {"-inf"},  {"nan"},   {"1e39"},      {"-1e39"},
                        {"1e-50"}, {"abc"}, {"12abc"}, {"123.5"}, {"6.4680233"}, {"0000.25"},
                        {"-.5"},   {"e5"}};
  for (const Case& c : cases) {
    const std::string text = c.text;
    const char* end = text.data() + text.size();
    // No case reads as -7, so a success that leaves the output unwritten fails the comparison.
    float mine = -7, theirs = -7;
    auto a = platform::fromChars(text.data(), end, mine);
    auto b = std::from_chars(text.data(), end, theirs);
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    // After an error, such as "1e39" overflowing a float, only the code is compared.
    if (b.ec != std::errc()) continue;
    // The end pointer shows how much was consumed: "12abc" stops after two characters, "1e" after
    // one.
    EXPECT_EQ(a.ptr, b.ptr) << '"' << text << '"';
    // NaN never equals itself, so for "nan" only the code and the end pointer count.
    if (theirs == theirs) {
      EXPECT_EQ(mine, theirs) << "\"" << text << "\"";
    }
  }
}

}  // namespace
