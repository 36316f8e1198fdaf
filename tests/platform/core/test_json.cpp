// The state dump's JSON writer: integers with all their digits, floats and doubles in the
// shortest text that reads back to the same value. The browser build compiles the same writer
// over its own floating-point to_chars (tests/platform/web runs this file there too).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/json.h"

using platform::Json;

TEST(Json, IntegersKeepAllTheirDigitsAndFloatsTheirShortestForm) {
  struct Case {
    const char* what;
    Json value;
    const char* text;
  };
  const Case cases[] = {
      {"a coin total of 100000", Json(100000), "100000"},
      {"a million", Json(1000000), "1000000"},
      {"zero", Json(0), "0"},
      {"int max", Json(INT_MAX), "2147483647"},
      {"int min", Json(INT_MIN), "-2147483648"},
      {"a long long", Json(1000000000000LL), "1000000000000"},
      {"long long min", Json(LLONG_MIN), "-9223372036854775808"},
      {"a frame count", Json(static_cast<unsigned long long>(123456789)), "123456789"},
      {"unsigned long long max", Json(ULLONG_MAX), "18446744073709551615"},
      {"a size", Json(std::size_t{200000}), "200000"},
      {"a float", Json(123.5f), "123.5"},
      {"a float of a tenth", Json(0.1f), "0.1"},
      {"a whole float", Json(100000.0f), "1e+05"},
      {"a float past int range", Json(3e9f), "3e+09"},
      {"a small float", Json(1.5e-07f), "1.5e-07"},
      {"a double", Json(0.1), "0.1"},
      {"a double of a third", Json(1.0 / 3), "0.3333333333333333"},
      {"a negative double", Json(-2.5), "-2.5"},
      {"not a number", Json(std::nan("")), "null"},
      {"an infinite float", Json(std::numeric_limits<float>::infinity()), "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.dump(), c.text) << c.what;
}

TEST(Json, IntegersReadBackAsNumbersAndNestInObjects) {
  Json o = Json::object();
  o["Coins"] = 100000;
  o["frame"] = static_cast<unsigned long long>(7);
  o["speed"] = 3.5f;
  o["levels"] = Json::array();
  o["levels"].push(5);
  o["levels"].push(-1);
  EXPECT_EQ(o.dump(), R"({"Coins":100000,"frame":7,"speed":3.5,"levels":[5,-1]})");
  EXPECT_EQ(o.get("Coins")->number(), 100000);
  EXPECT_EQ(o.get("frame")->number(), 7);
  EXPECT_EQ(o.get("speed")->number(), 3.5);
  EXPECT_EQ(o.get("levels")->elements()[1].number(), -1);
}
