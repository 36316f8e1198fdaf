// The frame that captures a share picture, in the main menu drawn in a hidden 1080 x 1920 window
// (make bench runs it under scripts/with-display): the share button pressed, the screen read at
// the end of the frame a tenth of a second later, the PNG encoded and written to a scratch data
// folder, the share handed to the phone. Twice, in turns: with the PNG made on the frame thread
// (no background jobs: the headless and the browser builds' way) and off it (the desktop's
// worker). Each share's slowest frame, from the press to the share, beside the menu's median
// frame before it.
//
// Goal: the slowest frame of a share no longer than twice the median frame.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "menu_screen.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_capture.h"
#include "platform/gl/renderer.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/window.h"
#include "platform/services/background_jobs.h"
#include "platform/services/files.h"
#include "platform/services/phone.h"
#include "platform/services/service_pump.h"
#include "scenes/tap.h"

namespace {

using platform::sdl::FrameStats;

constexpr int kShares = 5;
constexpr int kNormalFrames = 120;
constexpr int kWaitLimit = 600;  // frames from a press to its share

struct Mode {
  const char* title;
  bool offFrame;
  std::vector<double> normal, slowest, framesToShare;
};

double timedFrame(bench::MenuScreen& m) {
  const auto t0 = std::chrono::steady_clock::now();
  m.runner.step();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// One menu, its shares timed; false with the reason when a share never comes.
bool run(Mode& mode, platform::sdl::Window& window, const std::string& font,
         const std::filesystem::path& data, std::string& error) {
  const auto size = window.drawableSize();
  bench::MenuScreen m(size.width, size.height);
  if (!m.open(bench::MenuScreen::Panel::Main, error)) return false;
  platform::Engine& e = m.engine;
  auto& files =
      e.services().set<platform::Files>(std::make_unique<platform::DiskFiles>(data, e.log()));
  auto phone = std::make_unique<platform::FakePhone>();
  phone->nativeSheet = true;  // the menu stays as it is, for the next press
  auto& shares = e.services().set<platform::Phone>(std::move(phone));
  platform::sdl::Window* win = &window;
  e.services().set<platform::ScreenCapture>(
      std::make_unique<platform::gl::GlCapture>([win] { return win->drawableSize(); }));
  e.system<platform::ServicePump>();
  if (mode.offFrame)
    e.services().set<platform::BackgroundJobs>(std::make_unique<platform::ThreadJobs>());
  auto renderer = platform::gl::Renderer::create(
      e, window.dialect(), font, [win] { return win->drawableSize(); }, error);
  if (!renderer) return false;

  for (int i = 0; i < 60; ++i) timedFrame(m);
  std::vector<double> normal;
  for (int i = 0; i < kNormalFrames; ++i) normal.push_back(timedFrame(m));
  mode.normal.push_back(FrameStats::percentile(normal, 0.5));
  auto& fake = static_cast<platform::FakePhone&>(shares);
  for (int s = 0; s < kShares; ++s) {
    files.remove(files.dataDir() / "_screenshot.png");
    const std::size_t before = fake.shares.size();
    // The press's own frame is timed too.
    const auto t0 = std::chrono::steady_clock::now();
    scenes_test::tapNamed(m.runner, e, "ShareButton");
    glFinish();
    double slowest =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    int frames = 1;
    for (; fake.shares.size() == before && frames < kWaitLimit; ++frames)
      slowest = std::max(slowest, timedFrame(m));
    if (fake.shares.size() == before) {
      error = std::string(mode.title) + ": waited " + std::to_string(kWaitLimit) +
              " frames for the share";
      return false;
    }
    mode.slowest.push_back(slowest);
    mode.framesToShare.push_back(frames);
    for (int i = 0; i < 30; ++i) timedFrame(m);
  }
  e.system<platform::gl::RenderHook>().attach(nullptr);
  return true;
}

std::string spread(std::vector<double> v, const char* format) {
  std::sort(v.begin(), v.end());
  char text[96];
  std::snprintf(text, sizeof text, format, v.front(), v[v.size() / 2], v.back());
  return text;
}

}  // namespace

int main() {
  std::string error;
  platform::sdl::WindowConfig config;
  config.size = {1080, 1920};
  config.hidden = true;
  config.vSyncCount = 0;
  auto window = platform::sdl::Window::open(config, error);
  auto font =
      window ? platform::sdl::locateFont(platform::sdl::fontCandidates(), error) : std::nullopt;
  char scratch[] = "/tmp/spudrun-share-XXXXXX";
  if (!window || !font || !mkdtemp(scratch)) {
    std::fprintf(stderr, "bench_share_window: %s\n",
                 error.empty() ? "no scratch folder" : error.c_str());
    return 1;
  }
  Mode modes[] = {{"PNG on the frame thread", false, {}, {}, {}},
                  {"PNG off the frame thread", true, {}, {}, {}}};
  bool ok = true;
  // Two menus of each, in turns.
  for (int round = 0; round < 2 && ok; ++round)
    for (Mode& mode : modes)
      ok = ok && run(mode, *window, *font, std::filesystem::path(scratch) / mode.title, error);
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  if (!ok) {
    std::fprintf(stderr, "bench_share_window: %s\n", error.c_str());
    return 1;
  }
  const auto size = window->drawableSize();
  std::printf("main menu at %dx%d, %d shares in each of 2 menus; min / median / max\n", size.width,
              size.height, kShares);
  for (const Mode& mode : modes) {
    std::vector<double> ratios;
    const double normal = FrameStats::percentile(mode.normal, 0.5);
    for (double s : mode.slowest) ratios.push_back(s / normal);
    std::printf("%s\n", mode.title);
    std::printf("  menu frame, median         %7.2f ms\n", normal);
    std::printf("  a share's slowest frame    %s\n",
                spread(mode.slowest, "%7.2f / %7.2f / %7.2f ms").c_str());
    std::printf("    / menu frame             %s\n",
                spread(ratios, "%7.2f / %7.2f / %7.2f").c_str());
    std::printf("  frames from press to share %s\n",
                spread(mode.framesToShare, "%7.0f / %7.0f / %7.0f").c_str());
  }
  std::printf("goal: a share's slowest frame twice the menu frame or less\n");
  return 0;
}
