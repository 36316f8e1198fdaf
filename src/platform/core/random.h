// The engine's one seeded generator: the same seed and frame time make a run repeatable.
#pragma once

#include <cstdint>

#include "platform/core/mathx.h"

namespace platform {

// A seed for a stream of its own, from a seed and the stream's name or number: the same pair
// always gives the same seed, different pairs unrelated ones.
std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t stream);

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);

  // A uniformly chosen integer in [a, b); b itself is never drawn. An empty range yields a.
  int range(int a, int b);
  // Uniform in [0, 1).
  float value();
  // A uniformly distributed point inside the unit sphere.
  Vec3 insideUnitSphere();
  // 64 raw bits (a seed for another generator).
  std::uint64_t bits() { return next(); }

 private:
  std::uint64_t next();
  std::uint64_t s_[4]{};
};

}  // namespace platform
