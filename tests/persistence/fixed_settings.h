// Fixed store settings for the progress store's tests, so the stored form can be checked against
// values made with other tools.
#pragma once

#include "persistence/progress_store.h"

namespace persistence_test {

inline persistence::StoreSettings testSettings() {
  return *persistence::StoreSettings::fromHex("testphrase0123", "0123456789abcdef",
                                              "fedcba9876543210");
}

}  // namespace persistence_test
