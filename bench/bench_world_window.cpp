// FarmWorld under the autoplay bot, drawn in a hidden window at the phone sizes 540 x 960,
// 720 x 1280 and 1080 x 1920 (make bench runs it under scripts/with-display: Mesa's llvmpipe on
// LP_NUM_THREADS threads). Every frame is drawn twice, by the game's renderer and by the bare
// renderer of bench/bare_renderer.h over the same vertex buffers, the two in turns so that
// both see the same load; each is timed up to the finished picture (glFinish), without waiting
// for the display. A game frame includes the engine's step.
//
// Goals at 1080 x 1920: a median frame of 12 ms or less, a 99th percentile of 20 ms or less,
// bare / game of 0.95 or more; draw calls 60 or fewer; peak resident memory under 150 MiB with
// the 540 x 960 window (the larger windows' buffers come on top).
// Each figure is given as min / median / max over the passes (a fresh world of the same seed
// each, the three sizes in turn).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bare_renderer.h"
#include "kept_pictures.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_capture.h"
#include "platform/gl/renderer.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/window.h"
#include "scenes/world_fixture.h"

namespace {

using platform::sdl::FrameStats;

constexpr int kPasses = 5;   // the default; a first argument asks for another count
constexpr int kWarmUp = 60;  // programs, uploads, the driver's code generation
constexpr int kFrames = 600;

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}};

// One pass at one size.
struct Pass {
  double gameMedian = 0, gameP99 = 0, bareMedian = 0;
  double ratio = 0;  // bare / game, of the medians
  double meanCalls = 0;
  int maxCalls = 0;
  // Fragments that passed the depth test, per pixel of the window, in the pass's last frame.
  double gameFragments = 0, bareFragments = 0;
};

double peakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Fragments written by one draw of the frame (an occlusion query around it), per pixel.
template <class Fn>
double fragmentsPerPixel(Fn&& draw, Size size) {
  GLuint query = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_SAMPLES_PASSED, query);
  draw();
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint64 samples = 0;
  glGetQueryObjectui64v(query, GL_QUERY_RESULT, &samples);
  glDeleteQueries(1, &query);
  return static_cast<double>(samples) / (static_cast<double>(size.width) * size.height);
}

template <class Fn>
double timed(Fn&& fn) {
  const auto t0 = std::chrono::steady_clock::now();
  fn();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

bool runPass(Size size, const std::string& font, bool keepPictures, Pass& out, std::string& error) {
  platform::sdl::WindowConfig config;
  config.size = {size.width, size.height};
  config.hidden = true;
  config.vSyncCount = 0;
  auto window = platform::sdl::Window::open(config, error);
  if (!window) return false;
  const auto drawable = window->drawableSize();
  if (drawable.width != size.width || drawable.height != size.height) {
    error = "the window's back buffer is " + std::to_string(drawable.width) + "x" +
            std::to_string(drawable.height) + ", not the size asked for";
    return false;
  }
  scenes_test::WorldRun w("FarmWorld", {}, 3, true);
  w.engine.input().setScreenSize(size.width, size.height);
  auto* win = window.get();
  auto renderer = platform::gl::Renderer::create(
      w.engine, win->dialect(), font, [win] { return win->drawableSize(); }, error);
  if (!renderer) return false;
  auto bare = bench::BareRenderer::create(win->dialect(), error);
  if (!bare) return false;
  platform::gl::DrawStats bareStats;
  auto& scene = w.engine.system<platform::RenderSystem>();
  auto drawBare = [&] { bare->draw(scene, renderer->cache(), drawable, bareStats); };

  for (int i = 0; i < kWarmUp; ++i) {
    timed([&] { w.runner.step(); });
    timed(drawBare);
  }
  std::vector<double> game, plain;
  std::vector<int> calls;
  for (int i = 0; i < kFrames; ++i) {
    // Turns: the bare renderer draws the state the game drew last, before or after the step.
    if (i % 2 == 0) {
      game.push_back(timed([&] { w.runner.step(); }));
      plain.push_back(timed(drawBare));
    } else {
      plain.push_back(timed(drawBare));
      game.push_back(timed([&] { w.runner.step(); }));
    }
    calls.push_back(renderer->lastFrame().drawCalls);
  }
  out.gameFragments = fragmentsPerPixel([&] { renderer->drawFrame(); }, size);
  out.bareFragments = fragmentsPerPixel(drawBare, size);
  if (keepPictures) {
    const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
    renderer->drawFrame();
    bench::savePng(platform::gl::readFramebuffer(size.width, size.height),
                   "FarmWorld_game_" + tag + ".png");
    drawBare();
    bench::savePng(platform::gl::readFramebuffer(size.width, size.height),
                   "FarmWorld_bare_" + tag + ".png");
  }
  w.engine.system<platform::gl::RenderHook>().attach(nullptr);

  out.gameMedian = FrameStats::percentile(game, 0.5);
  out.gameP99 = FrameStats::percentile(game, 0.99);
  out.bareMedian = FrameStats::percentile(plain, 0.5);
  out.ratio = out.gameMedian > 0 ? out.bareMedian / out.gameMedian : 0;
  out.maxCalls = *std::max_element(calls.begin(), calls.end());
  for (int c : calls) out.meanCalls += c;
  out.meanCalls /= static_cast<double>(calls.size());
  return true;
}

// "min / median / max" of one figure over the passes.
template <class Get>
std::string spread(const std::vector<Pass>& passes, Get get, const char* format) {
  std::vector<double> v;
  for (const Pass& p : passes) v.push_back(get(p));
  std::sort(v.begin(), v.end());
  char text[96];
  std::snprintf(text, sizeof text, format, v.front(), v[v.size() / 2], v.back());
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : kPasses;
  std::string error;
  auto font = platform::sdl::locateFont(platform::sdl::fontCandidates(), error);
  if (!font) {
    std::fprintf(stderr, "bench_world_window: %s\n", error.c_str());
    return 1;
  }
  std::vector<std::vector<Pass>> results(std::size(kSizes));
  double firstPassPeak = 0;  // the small window alone, before any larger one
  for (int pass = 0; pass < passes; ++pass)
    for (std::size_t s = 0; s < std::size(kSizes); ++s) {
      Pass p;
      if (!runPass(kSizes[s], *font, pass + 1 == passes, p, error)) {
        std::fprintf(stderr, "bench_world_window: %s\n", error.c_str());
        return 1;
      }
      results[s].push_back(p);
      if (pass == 0 && s == 0) firstPassPeak = peakMiB();
    }

  std::printf(
      "FarmWorld, autoplay, %d frames after %d of warm-up; min / median / max of %d passes\n",
      kFrames, kWarmUp, passes);
  const char* ms = "%7.2f / %7.2f / %7.2f ms";
  for (std::size_t s = 0; s < std::size(kSizes); ++s) {
    const auto& r = results[s];
    std::printf("%dx%d\n", kSizes[s].width, kSizes[s].height);
    std::printf("  game median frame  %s\n", spread(
                                                 r, [](auto& p) { return p.gameMedian; }, ms)
                                                 .c_str());
    std::printf("  game 99th pct      %s\n", spread(
                                                 r, [](auto& p) { return p.gameP99; }, ms)
                                                 .c_str());
    std::printf("  bare median frame  %s\n", spread(
                                                 r, [](auto& p) { return p.bareMedian; }, ms)
                                                 .c_str());
    std::printf("  bare / game        %s\n",
                spread(
                    r, [](auto& p) { return p.ratio; }, "%7.3f / %7.3f / %7.3f")
                    .c_str());
    std::printf("  fragments / pixel  game %s, bare %s\n",
                spread(
                    r, [](auto& p) { return p.gameFragments; }, "%.2f / %.2f / %.2f")
                    .c_str(),
                spread(
                    r, [](auto& p) { return p.bareFragments; }, "%.2f / %.2f / %.2f")
                    .c_str());
    std::printf("  draw calls         %s mean, %s most\n",
                spread(
                    r, [](auto& p) { return p.meanCalls; }, "%.1f / %.1f / %.1f")
                    .c_str(),
                spread(
                    r, [](auto& p) { return double(p.maxCalls); }, "%.0f / %.0f / %.0f")
                    .c_str());
  }
  std::printf(
      "goals at 1080x1920: median 12 ms or less, 99th pct 20 ms or less, bare / game 0.95 or "
      "more; draw calls 60 or fewer\n");
  std::printf(
      "peak resident %.1f MiB after the first 540x960 pass (goal under 150), %.1f MiB "
      "after all of them\n",
      firstPassPeak, peakMiB());
  return 0;
}
