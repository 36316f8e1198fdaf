// The engine's one seeded generator: the same seed and frame time make a run repeatable.
#pragma once

#include <cstdint>

#include "platform/core/mathx.h"

namespace platform {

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

 private:
  std::uint64_t next();
  std::uint64_t s_[4]{};
};

}  // namespace platform
