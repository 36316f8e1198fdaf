// Reads of the progress store made by the runner: every one goes through here.
#pragma once

#include <string_view>

namespace platform {
class Engine;
}

namespace run {

// The stored int under `key`; 0 when missing or when no store is set up.
int storedInt(platform::Engine& engine, std::string_view key);

}  // namespace run
