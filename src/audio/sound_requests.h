// The named sounds asked of the sound manager, in order, for the state dump: the newest
// kKept of them, so an hour of play keeps a bounded list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace platform {
class Engine;
}

namespace audio {

struct SoundRequests {
  static constexpr std::size_t kKept = 4096;
  struct Entry {
    std::string name;
    std::uint64_t frame = 0;
    bool played = false;
  };
  std::deque<Entry> entries;

  // Appends; the oldest entry falls out past kKept.
  void add(Entry e) {
    entries.push_back(std::move(e));
    if (entries.size() > kKept) entries.pop_front();
  }
};

SoundRequests& soundRequests(platform::Engine& engine);

// The "sounds" section of the state dump.
void registerStateSections(platform::Engine& engine);

}  // namespace audio
