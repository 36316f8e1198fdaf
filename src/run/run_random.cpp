#include "run/run_random.h"

#include "platform/core/engine.h"
#include "run/run_input.h"

namespace run {

namespace {
// Stream names, mixed into the seed so no two streams of a run share their draws.
constexpr std::uint64_t kEffects = 0x65666665637473ULL;  // "effects"
constexpr std::uint64_t kChainShift = 56;
}  // namespace

platform::Random RunRandom::segment(Chain chain, std::uint64_t index) const {
  return platform::Random(
      platform::mixSeed(seed, (static_cast<std::uint64_t>(chain) << kChainShift) ^ (index + 1)));
}

void RunRandom::reseed(std::uint64_t s) {
  seed = s;
  effects.reseed(platform::mixSeed(s, kEffects));
}

RunRandom& runRandom(platform::Engine& engine) { return engine.globals().get<RunRandom>(); }

std::uint64_t beginRun(platform::Engine& engine) {
  RunRandom& r = runRandom(engine);
  const std::uint64_t s = r.nextSeed.value_or(engine.random().bits());
  r.nextSeed.reset();
  r.reseed(s);
  runInput(engine).over = false;
  return s;
}

}  // namespace run
