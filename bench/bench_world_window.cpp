// FarmWorld drawn in a 540 x 960 window (run by `make bench` under a virtual display with Mesa's
// software renderer on two threads): frames per second (goal: a median of 60), the 99th
// percentile frame time (goal: under 25 ms), draw calls per frame (goal: under 150) and the
// peak resident memory (goal: under 150 MiB). A frame is the engine's step with its draw, up to
// the finished picture (glFinish), without waiting for the display.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/gl/gl_api.h"
#include "platform/gl/renderer.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/window.h"
#include "scenes/world_fixture.h"

namespace {

double peakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace

int main() {
  std::string error;
  platform::sdl::WindowConfig config;
  config.hidden = true;
  config.vSyncCount = 0;
  auto window = platform::sdl::Window::open(config, error);
  if (!window) {
    std::fprintf(stderr, "bench_world_window: %s\n", error.c_str());
    return 1;
  }
  const double windowOnly = peakMiB();
  auto font = platform::sdl::locateFont(platform::sdl::fontCandidates(), error);
  if (!font) {
    std::fprintf(stderr, "bench_world_window: %s\n", error.c_str());
    return 1;
  }
  scenes_test::WorldRun w("FarmWorld", {}, 3, true);
  auto* win = window.get();
  auto renderer = platform::gl::Renderer::create(
      w.engine, win->dialect(), *font, [win] { return win->drawableSize(); }, error);
  if (!renderer) {
    std::fprintf(stderr, "bench_world_window: %s\n", error.c_str());
    return 1;
  }
  w.engine.system<platform::gl::RenderHook>().attach(renderer.get());
  const double built = peakMiB();
  // Warm up (programs, uploads) a frame at a time, finished as the window's swap would: queued
  // unfinished, the software driver keeps every frame's commands and the peak is its, not ours.
  for (int i = 0; i < 60; ++i) {
    w.runner.step();
    glFinish();
  }
  const double warmed = peakMiB();

  constexpr int kFrames = 1200;
  std::vector<double> ms;
  std::vector<int> calls;
  ms.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    w.runner.step();
    glFinish();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    calls.push_back(renderer->lastFrame().drawCalls);
  }
  w.engine.system<platform::gl::RenderHook>().attach(nullptr);

  const double median = platform::sdl::FrameStats::percentile(ms, 0.5);
  const double p99 = platform::sdl::FrameStats::percentile(ms, 0.99);
  const int maxCalls = *std::max_element(calls.begin(), calls.end());
  double meanCalls = 0;
  for (int c : calls) meanCalls += c;
  meanCalls /= static_cast<double>(calls.size());
  std::printf("FarmWorld 540x960, %d frames\n", kFrames);
  std::printf("  median frame      %7.2f ms  (%.0f frames per second; goal 60)\n", median,
              1000.0 / median);
  std::printf("  99th percentile   %7.2f ms  (goal under 25)\n", p99);
  std::printf("  draw calls        %7.1f mean, %d most (goal under 150)\n", meanCalls, maxCalls);
  std::printf("  peak resident     %7.1f MiB (goal under 150)\n", peakMiB());
  std::printf("    of which the window and GL driver %.1f, the world %.1f, the first draws %.1f\n",
              windowOnly, built - windowOnly, warmed - built);
  return 0;
}
