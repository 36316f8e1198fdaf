/*
 * Generates repeatable random numbers from one seed. splitmix expands the seed into four state
 * words, next advances them, and the other draws are shaped from its output, so each draw shifts
 * the ones after it.
 */
#include "platform/core/random.h"

namespace platform {

namespace {
// Advances x through the reference, so repeated calls yield different words.
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t stream) {
  std::uint64_t x = seed;
  const std::uint64_t a = splitmix(x);
  // The seed is scrambled before the stream joins it; a plain xor would make the pairs (1, 2) and
  // (2, 1) collide.
  x = a ^ stream;
  return splitmix(x);
}

void Random::reseed(std::uint64_t seed) {
  for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**: our own generator, so a seed gives the same draws with every standard library.
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  // Widened first, since b - a can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Multiply-shift keeps the draw unbiased enough for spans far below 2^32.
  const std::uint64_t r = (next() >> 32) * span >> 32;
  // With a span of 6, a draw halfway through the 32-bit range gives r = 3, and the highest gives
  // 5.
  return static_cast<int>(a + static_cast<std::int64_t>(r));
}

// A float holds 24 bits exactly, so the largest result stays just below 1.
float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24); }

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p(value() * 2 - 1, value() * 2 - 1, value() * 2 - 1);
    // Points in the cube's corners are redrawn, so the number of draws used varies.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace platform
