// The progress keys as text for tools: the state dump's "progress" section and --set KEY=VALUE.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persistence/progress_store.h"
#include "platform/core/json.h"

namespace persistence {

// Every key of the key table that exists, decoded by its type, by key name.
platform::Json dumpProgress(const ProgressStore& store);

// Writes the text under a progress key as the key table's type says. Returns why not when the key
// is not in the table or the text is not a value of that type.
std::optional<std::string> setFromText(ProgressStore& store, std::string_view key,
                                       std::string_view text);

}  // namespace persistence
