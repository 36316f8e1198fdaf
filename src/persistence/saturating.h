// Coin totals and collection counts are stored as 32-bit ints: a sum that would pass a limit
// stops at it, so a total near the top neither wraps to a debt nor trips the sanitizer.
#pragma once

#include <cstdint>
#include <limits>

namespace persistence {

constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  if (sum > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace persistence
