// Gold paid into the stored "Coins": read at the moment of payment (another behaviour may have
// paid in the same frame) and added without wrapping the 32-bit total.
#pragma once

#include <cstdint>

#include "persistence/keys.h"
#include "persistence/progress_store.h"
#include "persistence/saturating.h"

namespace persistence {

// Adds `gold` to the stored coin total as it stands now; returns the new total.
inline std::int32_t addStoredCoins(ProgressStore& store, std::int32_t gold) {
  const std::int32_t total = saturatingAdd(store.getInt(keys::Coins), gold);
  store.setInt(keys::Coins, total);
  return total;
}

}  // namespace persistence
