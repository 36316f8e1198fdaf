#include "platform/core/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/float_chars.h"

namespace platform {

long long roundHalfAway(double v) {
  // A tampered store can hold any float: nothing rounds to garbage, and no result is the one
  // whose negation overflows.
  constexpr long long kMost = std::numeric_limits<long long>::max();
  if (std::isnan(v)) return 0;
  if (v >= 0x1p63) return kMost;
  if (v <= -0x1p63) return -kMost;
  return static_cast<long long>(std::llround(v));
}

std::string formatPadded7(double v) {
  const long long n = roundHalfAway(v);
  char buf[32];
  // A value that rounds to zero shows no minus sign.
  if (n < 0)
    std::snprintf(buf, sizeof buf, "-%07lld", -n);
  else
    std::snprintf(buf, sizeof buf, "%07lld", n);
  return buf;
}

std::string formatF0(double v) { return std::to_string(roundHalfAway(v)); }

std::string formatFloat(float v) {
  char buf[32];
  auto res = platform::toChars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace platform
