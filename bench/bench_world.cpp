// The whole game logic of a world scene, headless: frames per second of FarmWorld under the
// autoplay bot (goal: 20,000, under 50 us a frame), the cost of building a world scene, and the
// peak resident memory of the process after the runs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "scenes/world_fixture.h"

namespace {

void headlessFrames(benchmark::State& state) {
  scenes_test::WorldRun w("FarmWorld", {}, 3, true);
  w.run(120);
  for (auto _ : state) w.runner.step();
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["live_objects"] = static_cast<double>(w.engine.objectCount());
}
BENCHMARK(headlessFrames)->Unit(benchmark::kMicrosecond)->MinTime(3);

void buildWorld(benchmark::State& state) {
  for (auto _ : state) {
    scenes_test::WorldRun w("FarmWorld");
    benchmark::DoNotOptimize(w.engine.objectCount());
  }
}
BENCHMARK(buildWorld)->Unit(benchmark::kMillisecond);

void peakMemory(benchmark::State& state) {
  for (auto _ : state) {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_rss_MiB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
  }
}
BENCHMARK(peakMemory)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
