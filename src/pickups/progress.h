// The run-time behaviours' one way into the progress store. A program without a store set up
// (some tests) reads every key as missing and drops writes.
#pragma once

#include <string_view>

namespace platform {
class Engine;
}

namespace pickups {

bool hasStored(platform::Engine& engine, std::string_view key);
int storedInt(platform::Engine& engine, std::string_view key);
float storedFloat(platform::Engine& engine, std::string_view key);
void storeInt(platform::Engine& engine, std::string_view key, int value);
void storeFloat(platform::Engine& engine, std::string_view key, float value);

}  // namespace pickups
