// The run's random streams, all from the run's one seed. The track's is drawn per segment, so
// the track a seed lays never depends on what the player does (a power-up taken, a save-me,
// an advert roll); effects (the camera shake, the advert roll) draw from a stream of their own.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/random.h"

namespace platform {
class Engine;
}

namespace run {

// The chains of the track, each with its own numbering of segments.
enum class Chain : std::uint64_t { Buildings = 1, Floors = 2 };

struct RunRandom {
  std::uint64_t seed = 1;
  platform::Random effects{1};
  // Set before a world starts (a replay, a race): that run plays this seed.
  std::optional<std::uint64_t> nextSeed;

  // The stream of segment `index` of a chain: the template drawn for it and its pickups.
  platform::Random segment(Chain chain, std::uint64_t index) const;
  void reseed(std::uint64_t s);
};

RunRandom& runRandom(platform::Engine& engine);

// A world begins: the run's seed is the one asked for, else a fresh draw from the engine's
// generator. Returns it.
std::uint64_t beginRun(platform::Engine& engine);

}  // namespace run
