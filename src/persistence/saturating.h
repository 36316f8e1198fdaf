// Sums of stored 32-bit counts (coins, potatoes) that stop at the type's limits: a tampered store
// with a huge or a negative "Coins" must not wrap round to the other end.
#pragma once

#include <cstdint>
#include <limits>

namespace persistence {

constexpr int addSaturated(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace persistence
