// The game's screens drawn in a hidden window at the phone sizes 540 x 960, 720 x 1280 and
// 1080 x 1920 (make bench runs it under scripts/with-display: Mesa's llvmpipe on LP_NUM_THREADS
// threads): FarmWorld under the autoplay bot, the main menu and the menu's store window, each
// in an engine and renderer of its own, all in one window and timed in turns, so that every
// figure sees the same load and their ratios can be read side by side.
//
// Every world frame is drawn twice, by the game's renderer and by the bare renderer of
// bench/bare_renderer.h over the same vertex buffers. Each frame is timed up to the finished
// picture (glFinish), without waiting for the display; a game frame includes the engine's step.
// A part's cost is the time of a frame drawn again as it stands less that of the same frame drawn
// again without it (like with like: a frame's first draw after its step costs more than a second
// one): the sky of the world, the interface and the 3D backdrop of the menu and the store.
//
// Goals at 1080 x 1920: a world frame of 12 ms or less (median), 16 ms or less (99th
// percentile); bare / game of 0.95 or more; the sky 5 % of the world frame or less; the main
// menu's frame no longer than the world's, the store's no longer than 1.1 times it; blended
// interface pixels of one screen or less on every panel; draw calls 60 or fewer; peak resident
// memory under 150 MiB with the 540 x 960 window (the larger windows' buffers come on top).
// Each figure is given as min / median / max over the passes (a fresh world and menus of the
// same seed each, the three sizes in turn).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bare_renderer.h"
#include "kept_pictures.h"
#include "menu_screen.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_capture.h"
#include "platform/gl/renderer.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/window.h"
#include "scenes/world_fixture.h"

namespace {

using platform::gl::Renderer;
using platform::sdl::FrameStats;
using Panel = bench::MenuScreen::Panel;

constexpr int kPasses = 5;   // the default; a first argument asks for another count
constexpr int kWarmUp = 60;  // programs, uploads, the driver's code generation
constexpr int kFrames = 600;
constexpr int kMenuEvery = 2;  // the menus' figures from every second frame of the world's

struct Size {
  int width, height;
  double pixels() const { return static_cast<double>(width) * height; }
  std::string tag() const { return std::to_string(width) + "x" + std::to_string(height); }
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
  double skyMs = 0, skyShare = 0;
  double menuMedian = 0, menuUiMs = 0, storeMedian = 0, storeUiMs = 0;
  double menuWorldMs = 0, storeWorldMs = 0;  // the 3D backdrop under the interface
  double menuVsWorld = 0, storeVsWorld = 0;
  // Interface pixels drawn blended, in screens, in the pass's last frame.
  double runBlended = 0, menuBlended = 0, storeBlended = 0;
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
  return static_cast<double>(samples) / size.pixels();
}

template <class Fn>
double timed(Fn&& fn) {
  glFinish();
  const auto t0 = std::chrono::steady_clock::now();
  fn();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A frame drawn again, as it stands, with one part left out (or none).
double timedWithout(Renderer& r, Renderer::Parts parts) {
  r.setParts(parts);
  const double ms = timed([&] { r.drawFrame(); });
  r.setParts({});
  return ms;
}

double blendedScreens(const Renderer& r, Size size) {
  return static_cast<double>(r.lastFrame().blendedUiPixels) / size.pixels();
}

void keep(Size size, const std::string& name) {
  bench::savePng(platform::gl::readFramebuffer(size.width, size.height),
                 name + "_" + size.tag() + ".png");
}

// A timed piece of one frame and the samples it gave.
struct Piece {
  std::function<double()> run;
  std::vector<double> samples;
};

// `worldPeak` takes the peak resident memory once the world alone has been drawn.
bool runPass(Size size, const std::string& font, bool keepPictures, Pass& out, double& worldPeak,
             std::string& error) {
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
  auto* win = window.get();
  const auto windowSize = [win] { return win->drawableSize(); };

  // --- The world, the bare renderer and the two menus, each with a renderer of its own
  scenes_test::WorldRun w("FarmWorld", {}, 3, true);
  w.engine.input().setScreenSize(size.width, size.height);
  auto renderer = Renderer::create(w.engine, win->dialect(), font, windowSize, error);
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
  worldPeak = peakMiB();

  bench::MenuScreen menu(size.width, size.height), store(size.width, size.height);
  if (!menu.open(Panel::Main, error) || !store.open(Panel::Store, error)) return false;
  auto menuRenderer = Renderer::create(menu.engine, win->dialect(), font, windowSize, error);
  auto storeRenderer = Renderer::create(store.engine, win->dialect(), font, windowSize, error);
  if (!menuRenderer || !storeRenderer) return false;

  for (int i = 0; i < kWarmUp; ++i) {
    timed([&] { menu.runner.step(); });
    timed([&] { store.runner.step(); });
  }

  // --- Timed in turns: each frame starts at another piece, so none is always first
  Piece game{[&] { return timed([&] { w.runner.step(); }); }, {}};
  Piece plain{[&] { return timed(drawBare); }, {}};
  std::vector<int> calls;
  Piece again{[&] { return timedWithout(*renderer, {}); }, {}};
  Piece noSky{[&] { return timedWithout(*renderer, {.sky = false}); }, {}};
  Piece menuFrame{[&] { return timed([&] { menu.runner.step(); }); }, {}};
  Piece menuAgain{[&] { return timedWithout(*menuRenderer, {}); }, {}};
  Piece menuNoUi{[&] { return timedWithout(*menuRenderer, {.interface = false}); }, {}};
  Piece menuNoWorld{[&] { return timedWithout(*menuRenderer, {.world = false}); }, {}};
  Piece storeFrame{[&] { return timed([&] { store.runner.step(); }); }, {}};
  Piece storeAgain{[&] { return timedWithout(*storeRenderer, {}); }, {}};
  Piece storeNoUi{[&] { return timedWithout(*storeRenderer, {.interface = false}); }, {}};
  Piece storeNoWorld{[&] { return timedWithout(*storeRenderer, {.world = false}); }, {}};
  std::vector<Piece*> world = {&game, &plain};
  std::vector<Piece*> all = {&game,       &plain,      &again,     &noSky,
                             &menuFrame,  &menuAgain,  &menuNoUi,  &menuNoWorld,
                             &storeFrame, &storeAgain, &storeNoUi, &storeNoWorld};
  for (int i = 0; i < kFrames; ++i) {
    std::vector<Piece*>& pieces = i % kMenuEvery == 0 ? all : world;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      Piece& p = *pieces[(k + static_cast<std::size_t>(i / kMenuEvery)) % pieces.size()];
      p.samples.push_back(p.run());
      if (&p == &game) calls.push_back(renderer->lastFrame().drawCalls);
    }
  }

  // --- The last frame's figures and pictures
  out.gameFragments = fragmentsPerPixel([&] { renderer->drawFrame(); }, size);
  out.runBlended = blendedScreens(*renderer, size);
  if (keepPictures) keep(size, "FarmWorld_game");
  out.bareFragments = fragmentsPerPixel(drawBare, size);
  if (keepPictures) keep(size, "FarmWorld_bare");
  menuRenderer->drawFrame();
  out.menuBlended = blendedScreens(*menuRenderer, size);
  if (keepPictures) keep(size, "menu_main");
  storeRenderer->drawFrame();
  out.storeBlended = blendedScreens(*storeRenderer, size);
  if (keepPictures) keep(size, "menu_store");
  for (platform::Engine* e : {&w.engine, &menu.engine, &store.engine})
    e->system<platform::gl::RenderHook>().attach(nullptr);

  auto median = [](const Piece& p) { return FrameStats::percentile(p.samples, 0.5); };
  out.gameMedian = median(game);
  out.gameP99 = FrameStats::percentile(game.samples, 0.99);
  out.bareMedian = median(plain);
  out.ratio = out.gameMedian > 0 ? out.bareMedian / out.gameMedian : 0;
  out.skyMs = std::max(0.0, median(again) - median(noSky));
  out.skyShare = out.gameMedian > 0 ? out.skyMs / out.gameMedian : 0;
  out.menuMedian = median(menuFrame);
  out.menuUiMs = std::max(0.0, median(menuAgain) - median(menuNoUi));
  out.menuWorldMs = std::max(0.0, median(menuAgain) - median(menuNoWorld));
  out.storeMedian = median(storeFrame);
  out.storeUiMs = std::max(0.0, median(storeAgain) - median(storeNoUi));
  out.storeWorldMs = std::max(0.0, median(storeAgain) - median(storeNoWorld));
  out.menuVsWorld = out.gameMedian > 0 ? out.menuMedian / out.gameMedian : 0;
  out.storeVsWorld = out.gameMedian > 0 ? out.storeMedian / out.gameMedian : 0;
  out.maxCalls = *std::max_element(calls.begin(), calls.end());
  for (int c : calls) out.meanCalls += c;
  out.meanCalls /= static_cast<double>(calls.size());
  return true;
}

// Blended interface pixels of each of the menu's panels, drawn once at `size`; the pictures are
// kept.
bool panels(Size size, const std::string& font, std::vector<std::pair<Panel, double>>& out,
            std::string& error) {
  platform::sdl::WindowConfig config;
  config.size = {size.width, size.height};
  config.hidden = true;
  config.vSyncCount = 0;
  auto window = platform::sdl::Window::open(config, error);
  if (!window) return false;
  auto* win = window.get();
  for (Panel panel : bench::MenuScreen::kPanels) {
    bench::MenuScreen m(size.width, size.height);
    if (!m.open(panel, error)) return false;
    auto r = Renderer::create(
        m.engine, win->dialect(), font, [win] { return win->drawableSize(); }, error);
    if (!r) return false;
    m.runner.step();
    out.emplace_back(panel, blendedScreens(*r, size));
    keep(size, std::string("panel_") + bench::MenuScreen::name(panel));
  }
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

template <class Get>
void row(const std::vector<Pass>& r, const char* title, Get get, const char* format) {
  std::printf("  %-26s %s\n", title, spread(r, get, format).c_str());
}

}  // namespace

// Arguments, both optional: the number of passes, and a width (540, 720 or 1080) to run that size
// alone.
int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : kPasses;
  const int onlyWidth = argc > 2 ? std::atoi(argv[2]) : 0;
  std::string error;
  auto font = platform::sdl::locateFont(platform::sdl::fontCandidates(), error);
  if (!font) {
    std::fprintf(stderr, "bench_world_window: %s\n", error.c_str());
    return 1;
  }
  std::vector<std::vector<Pass>> results(std::size(kSizes));
  double firstPassPeak = 0;  // the small window's world alone, before any larger one
  for (int pass = 0; pass < passes; ++pass)
    for (std::size_t s = 0; s < std::size(kSizes); ++s) {
      if (onlyWidth && kSizes[s].width != onlyWidth) continue;
      Pass p;
      double worldPeak = 0;
      if (!runPass(kSizes[s], *font, pass + 1 == passes, p, worldPeak, error)) {
        std::fprintf(stderr, "bench_world_window: %s\n", error.c_str());
        return 1;
      }
      results[s].push_back(p);
      if (pass == 0 && s == 0) firstPassPeak = worldPeak;
    }
  const Size phone = kSizes[std::size(kSizes) - 1];
  std::vector<std::pair<Panel, double>> panelBlend;
  if (!panels(phone, *font, panelBlend, error)) {
    std::fprintf(stderr, "bench_world_window: %s\n", error.c_str());
    return 1;
  }

  std::printf(
      "FarmWorld under autoplay, the main menu and the store window; %d frames after %d of "
      "warm-up (the menus every %d); min / median / max of %d passes\n",
      kFrames, kWarmUp, kMenuEvery, passes);
  const char* ms = "%7.2f / %7.2f / %7.2f ms";
  const char* ratio = "%7.3f / %7.3f / %7.3f";
  const char* screens = "%7.2f / %7.2f / %7.2f screens";
  for (std::size_t s = 0; s < std::size(kSizes); ++s) {
    const auto& r = results[s];
    if (r.empty()) continue;
    std::printf("%s\n", kSizes[s].tag().c_str());
    row(
        r, "world frame, median", [](auto& p) { return p.gameMedian; }, ms);
    row(
        r, "world frame, 99th pct", [](auto& p) { return p.gameP99; }, ms);
    row(
        r, "bare frame, median", [](auto& p) { return p.bareMedian; }, ms);
    row(
        r, "bare / game", [](auto& p) { return p.ratio; }, ratio);
    row(
        r, "sky pass", [](auto& p) { return p.skyMs; }, ms);
    row(
        r, "sky / world frame", [](auto& p) { return p.skyShare; }, ratio);
    row(
        r, "main menu frame", [](auto& p) { return p.menuMedian; }, ms);
    row(
        r, "  its interface", [](auto& p) { return p.menuUiMs; }, ms);
    row(
        r, "  its 3D backdrop", [](auto& p) { return p.menuWorldMs; }, ms);
    row(
        r, "  / world frame", [](auto& p) { return p.menuVsWorld; }, ratio);
    row(
        r, "store window frame", [](auto& p) { return p.storeMedian; }, ms);
    row(
        r, "  its interface", [](auto& p) { return p.storeUiMs; }, ms);
    row(
        r, "  its 3D backdrop", [](auto& p) { return p.storeWorldMs; }, ms);
    row(
        r, "  / world frame", [](auto& p) { return p.storeVsWorld; }, ratio);
    row(
        r, "blended ui: run", [](auto& p) { return p.runBlended; }, screens);
    row(
        r, "blended ui: menu", [](auto& p) { return p.menuBlended; }, screens);
    row(
        r, "blended ui: store", [](auto& p) { return p.storeBlended; }, screens);
    std::printf("  fragments / pixel          game %s, bare %s\n",
                spread(
                    r, [](auto& p) { return p.gameFragments; }, "%.2f / %.2f / %.2f")
                    .c_str(),
                spread(
                    r, [](auto& p) { return p.bareFragments; }, "%.2f / %.2f / %.2f")
                    .c_str());
    std::printf("  draw calls                 %s mean, %s most\n",
                spread(
                    r, [](auto& p) { return p.meanCalls; }, "%.1f / %.1f / %.1f")
                    .c_str(),
                spread(
                    r, [](auto& p) { return double(p.maxCalls); }, "%.0f / %.0f / %.0f")
                    .c_str());
  }
  std::printf("blended interface pixels of each menu panel at %s, in screens:",
              phone.tag().c_str());
  double worst = 0;
  for (const auto& [panel, blended] : panelBlend) {
    std::printf(" %s %.2f", bench::MenuScreen::name(panel), blended);
    worst = std::max(worst, blended);
  }
  std::printf("; worst %.2f\n", worst);
  std::printf(
      "goals at 1080x1920: world median 12 ms or less, 99th pct 16 ms or less, bare / game 0.95 "
      "or more, sky 5 %% of the world frame or less; menu / world 1 or less, store / world 1.1 "
      "or less; blended interface 1 screen or less on every panel; draw calls 60 or fewer\n");
  if (firstPassPeak > 0)
    std::printf(
        "peak resident %.1f MiB after the first 540x960 world, before any menu (goal under 150), "
        "%.1f MiB after all of them\n",
        firstPassPeak, peakMiB());
  return 0;
}
