// Gold paid into the stored "Coins": read at the moment of payment (another behaviour may have
// paid in the same frame) and added without wrapping the 32-bit total.
#pragma once

#include <cstdint>
#include <limits>

#include "persistence/keys.h"
#include "persistence/progress_store.h"

namespace persistence {

// a + b held to the range of a 32-bit signed integer.
constexpr std::int32_t saturatingAdd32(std::int32_t a, std::int64_t b) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  const std::int64_t bounded = b < lo - hi ? lo - hi : (b > hi - lo ? hi - lo : b);
  const std::int64_t sum = static_cast<std::int64_t>(a) + bounded;
  return static_cast<std::int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
}

// Adds `gold` to the stored coin total as it stands now; returns the new total.
inline std::int32_t addStoredCoins(ProgressStore& store, std::int64_t gold) {
  const std::int32_t total = saturatingAdd32(store.getInt(keys::Coins), gold);
  store.setInt(keys::Coins, total);
  return total;
}

}  // namespace persistence
