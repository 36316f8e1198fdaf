// The sound manager's reads of the progress store and its one plain preference write.
#pragma once

#include <string_view>

namespace platform {
class Engine;
}

namespace audio {

// False, and 0, when no progress store is set up.
bool storedHas(platform::Engine& engine, std::string_view key);
int storedInt(platform::Engine& engine, std::string_view key);
// A plain entry of the engine preference store, outside the progress store.
void writePlainInt(platform::Engine& engine, std::string_view key, int value);

}  // namespace audio
