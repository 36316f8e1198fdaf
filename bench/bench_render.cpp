// The desktop front end drawing real frames (run under scripts/with-display: Xvfb and Mesa's
// llvmpipe on LP_NUM_THREADS threads): frames per second (median frame), the 99th-percentile
// frame time, CPU time of the whole process per frame (the driver's threads included) and
// draw calls per frame, for the showcase at 540 x 960 (goal: 120 frames per second) and
// 720 x 1280, and for FarmWorld under the autoplay bot. Vertical sync is off, so frames run as
// fast as they can. The last frame of each run is written to bench-output/ beside the program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kept_pictures.h"
#include "persistence/progress_store.h"
#include "persistence/setup.h"
#include "platform/sdl/desktop_session.h"
#include "platform/sdl/frame_stats.h"
#include "platform/services/capture.h"
#include "platform/services/prefs.h"
#include "scenes/register.h"
#include "scenes/world/world_scene.h"

namespace {

using platform::sdl::DesktopSession;
using platform::sdl::FrameStats;

constexpr int kWarmUp = 90;  // shader compiles, first uploads, the driver's code generation
constexpr int kFrames = 600;
constexpr float kDt = 1.0f / 60.0f;

bool worldSetup(platform::Engine& e, std::string&) {
  // The stand-in services, with ads that never load: no house ad covers a game over.
  platform::ServiceSet services = platform::standInServices();
  services.ads = std::make_unique<platform::FakeAds>();
  services.device = std::make_unique<platform::FixedDevice>("bench-device");
  persistence::setUpServices(e, std::move(services));
  scenes::registerAll(e);
  scenes::enableAutoplay(e);
  return true;
}

void frames(benchmark::State& state, const std::string& scene, int width, int height) {
  platform::sdl::DesktopConfig config;
  config.window.size = {width, height};
  config.window.vSyncCount = 0;
  config.scene = scene;
  config.logToStderr = false;
  platform::sdl::DesktopError error;
  auto session = DesktopSession::open(config, scene == "Showcase" ? nullptr : worldSetup, error);
  if (!session) {
    state.SkipWithError(error.message.c_str());
    return;
  }
  platform::Engine& engine = session->engine();
  auto frame = [&] {
    session->pumpEvents();
    engine.time().setVSyncCount(0);
    session->step(kDt);
  };
  for (int i = 0; i < kWarmUp; ++i) {
    frame();
    session->present();
  }

  using Clock = std::chrono::steady_clock;
  std::vector<double> times;
  double cpu = 0, total = 0;
  long long drawCalls = 0, triangles = 0;
  int maxDrawCalls = 0;
  for (auto _ : state) {
    times.clear();
    const double cpuStart = platform::sdl::processCpuSeconds();
    for (int i = 0; i < kFrames; ++i) {
      const auto start = Clock::now();
      frame();
      if (i + 1 == kFrames)
        bench::savePng(engine.services().find<platform::ScreenCapture>()->readScreen(),
                       scene + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
      session->present();
      const auto end = Clock::now();
      // The capture's read-back is not part of a played frame.
      if (i + 1 < kFrames) times.push_back(std::chrono::duration<double>(end - start).count());
      const int calls = session->renderer().lastFrame().drawCalls;
      triangles += session->renderer().lastFrame().triangles;
      drawCalls += calls;
      maxDrawCalls = std::max(maxDrawCalls, calls);
    }
    cpu = platform::sdl::processCpuSeconds() - cpuStart;
    total = 0;
    for (double t : times) total += t;
    state.SetIterationTime(total);
  }
  const double median = FrameStats::percentile(times, 0.5);
  state.counters["fps_median"] = median > 0 ? 1.0 / median : 0;
  state.counters["fps_mean"] = total > 0 ? static_cast<double>(times.size()) / total : 0;
  state.counters["p99_ms"] = FrameStats::percentile(times, 0.99) * 1000;
  state.counters["cpu_ms_per_frame"] = cpu / kFrames * 1000;
  state.counters["draw_calls"] = static_cast<double>(drawCalls) / kFrames;
  state.counters["draw_calls_max"] = maxDrawCalls;
  state.counters["triangles"] = static_cast<double>(triangles) / kFrames;
  if (const char* threads = std::getenv("LP_NUM_THREADS"))
    state.SetLabel(std::string("LP_NUM_THREADS=") + threads);
}

void showcase540(benchmark::State& s) { frames(s, "Showcase", 540, 960); }
void showcase720(benchmark::State& s) { frames(s, "Showcase", 720, 1280); }
void farmWorld540(benchmark::State& s) { frames(s, "FarmWorld", 540, 960); }
void farmWorld720(benchmark::State& s) { frames(s, "FarmWorld", 720, 1280); }

BENCHMARK(showcase540)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(showcase720)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(farmWorld540)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(farmWorld720)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
