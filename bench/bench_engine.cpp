// Frame cost of the engine core: behaviour ticks and routine resumes.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

using namespace platform;

namespace {

struct Drifter : Behaviour {
  float phase = 0;
  void onTick() override {
    phase += time().deltaTime();
    // Wraps by subtraction, so 1.01 becomes about 0.01 and the fraction carries over.
    if (phase > 1) phase -= 1;
  }
};

struct Waiter : Behaviour {
  long resumes = 0;
  Routine loop() {
    for (;;) {
      ++resumes;
      // Suspends the endless loop once per pass; without it the first resume would never return.
      co_await nextFrame();
    }
  }
};

void behaviourTicks(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine({.seed = 1, .logToStderr = false});
  engine.scenes().registerSimple("B", [n](Engine& e) {
    for (int i = 0; i < n; ++i) e.createObject("o").addComponent<Drifter>();
  });
  engine.scenes().load("B");
  // An untimed step, so first-frame work after the load stays out of the measurement.
  engine.step();
  for (auto _ : state) engine.step();
  // The inverted rate is elapsed time over iterations times n, in seconds: 1,000 steps of 2,000
  // objects in 0.05 s give 25 ns.
  state.counters["ns_per_behaviour_tick"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void routineResumes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine({.seed = 1, .logToStderr = false});
  auto& host = engine.createObject("host");
  auto& w = host.addComponent<Waiter>();
  // All n routines share one component, so the figure reflects resumes rather than the ticking of
  // many objects.
  for (int i = 0; i < n; ++i) w.startRoutine(w.loop());
  engine.step();
  for (auto _ : state) engine.step();
  state.counters["ns_per_routine_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(behaviourTicks)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(routineResumes)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
