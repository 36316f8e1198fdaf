// Every named sound asked of the sound manager, in order, for the state dump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace audio {

struct SoundRequests {
  struct Entry {
    std::string name;
    std::uint64_t frame = 0;
    bool played = false;
  };
  std::vector<Entry> entries;
};

SoundRequests& soundRequests(platform::Engine& engine);

// The "sounds" section of the state dump.
void registerStateSections(platform::Engine& engine);

}  // namespace audio
