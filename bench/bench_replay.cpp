// Run codes: how fast a code replays (steps a second on one core), what recording costs a step,
// and how long codes are for three-minute runs, the bot's and human-like ones.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

#include "app/race.h"
#include "app/replay.h"
#include "platform/core/engine.h"
#include "record/recorder.h"
#include "record/run_record.h"
#include "run/run_input.h"
#include "scenes/world/world_scene.h"

namespace {

constexpr std::uint32_t kThreeMinutes = 3 * 60 * 60;

// The bot's three-minute run in a world, recorded (it ends early if the bot loses).
record::RunRecord botRun(const std::string& world, std::uint64_t seed) {
  auto engine = app::replayEngine(seed);
  scenes::enableAutoplay(*engine);
  std::optional<record::RunRecord> got;
  record::RunRecorder recorder(*engine, [&](const record::RunRecord& r, const record::Outcome&) {
    if (!got) got = r;
  });
  engine->scenes().load(world);
  for (std::uint32_t i = 0; i < kThreeMinutes && !got; ++i) engine->step();
  recorder.finish();
  return *got;
}

// A person's three minutes: a swipe every `gap` steps or so (varied by a third either way), a
// pause and a continue.
record::RunRecord humanRun(std::uint32_t gap) {
  record::RunRecord r;
  r.seed = 0x9e3779b97f4a7c15ULL;
  r.world = "FarmWorld";
  r.steps = kThreeMinutes;
  std::uint32_t x = 12345;
  for (std::uint32_t s = 40; s < kThreeMinutes;
       s += gap * 2 / 3 + (x = x * 1664525 + 1013904223) % (gap * 2 / 3 + 1)) {
    if (s > 5000 && s < 5200) continue;
    r.addSwipe(s, static_cast<record::EventKind>(1 + (x >> 16) % 4));
    if (s > 4900 && r.buttons.empty()) {
      r.addClick(s + 10, {"PauseButton", 0});
      r.addClick(s + 200, {"ContinueButton", 0});
    }
  }
  return r;
}

void replaySpeed(benchmark::State& state) {
  const record::RunRecord r = botRun("FarmWorld", 7);
  std::uint64_t steps = 0;
  for (auto _ : state) {
    const app::ReplayResult out = app::replay(r);
    benchmark::DoNotOptimize(out.outcome.distance);
    steps += out.outcome.steps;
  }
  state.counters["steps_per_s"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  state.counters["run_steps"] = static_cast<double>(r.steps);
}

// A race's wait before its world starts: the code's run replayed ahead into its ghost's steps.
void ghostAhead(benchmark::State& state) {
  const record::RunRecord r = botRun("FarmWorld", 7);
  std::size_t kept = 0;
  for (auto _ : state) kept += app::ghostOf(r)->steps.size();
  benchmark::DoNotOptimize(kept);
  state.counters["run_steps"] = static_cast<double>(r.steps);
}

// The recorder's own cost in a step: its end-of-step look and, about once a second, a swipe.
void recordingPerStep(benchmark::State& state) {
  auto engine = app::replayEngine(1);
  std::uint64_t kept = 0;
  record::RunRecorder recorder(*engine, [&](const record::RunRecord&, const record::Outcome&) {});
  engine->scenes().load("FarmWorld");
  engine->step();
  const auto& taken = run::runInput(*engine).swipeTaken;
  std::uint32_t i = 0;
  for (auto _ : state) {
    if (++i % 60 == 0) taken(run::RunInput::Swipe::Jump);
    recorder.stepEnded();
    kept += recorder.current().events.size();
  }
  benchmark::DoNotOptimize(kept);
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void codeSizes(benchmark::State& state) {
  struct Sized {
    const char* what;
    record::RunRecord r;
  };
  const Sized runs[] = {
      {"human, a swipe every 2 s", humanRun(120)},  {"human, a swipe a second", humanRun(60)},
      {"human, two swipes a second", humanRun(30)}, {"bot, FarmWorld", botRun("FarmWorld", 7)},
      {"bot, SnowWorld", botRun("SnowWorld", 11)},  {"bot, CityWorld", botRun("CityWorld", 5)},
  };
  for (auto _ : state)
    for (const Sized& s : runs) benchmark::DoNotOptimize(record::toCode(s.r).size());
  for (const Sized& s : runs)
    std::printf("code size: %-28s %5zu events, %5u steps, %5zu characters\n", s.what,
                s.r.events.size(), s.r.steps, record::toCode(s.r).size());
}

}  // namespace

BENCHMARK(replaySpeed)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ghostAhead)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(recordingPerStep);
BENCHMARK(codeSizes)->Iterations(1);
BENCHMARK_MAIN();
