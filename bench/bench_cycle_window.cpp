// Memory along the player's round trip, drawn in a hidden 540 x 960 window (make bench runs it
// under scripts/with-display): from the menu the play button starts a run (the autoplay bot
// plays it for a few seconds), the pause button and the pause panel's menu button go back to
// the menu, 50 times through the buttons. Prints the resident memory and the heap in use
// after the first cycle and after each tenth; each wait is bounded and fails naming what it
// waited for.
//
// Goal: resident memory after 50 cycles within 0.5 MiB of that after 10.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "menu_screen.h"
#include "names/scene_names.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/renderer.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/window.h"
#include "platform/systems/ui.h"
#include "process_memory.h"
#include "scenes/register.h"
#include "scenes/tap.h"
#include "scenes/world/world_scene.h"

namespace {

constexpr int kCycles = 50;
constexpr int kRunFrames = 180;  // the run's seconds of play before the pause, at 60 a second
constexpr int kMenuFrames = 60;  // the menu's, before the play button
constexpr int kWaitLimit = 1200;

using bench::heapMiB;
using bench::residentMiB;

int failed(const std::string& why) {
  std::fprintf(stderr, "bench_cycle_window: %s\n", why.c_str());
  return 1;
}

struct Cycle {
  bench::MenuScreen& m;
  std::string error;

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      m.runner.step();
      glFinish();
    }
  }
  // Steps until `done`, at most kWaitLimit frames.
  bool waitFor(const std::function<bool()>& done, const std::string& what) {
    for (int i = 0; i < kWaitLimit; ++i) {
      if (done()) return true;
      frames(1);
    }
    error = "waited " + std::to_string(kWaitLimit) + " frames for " + what;
    return false;
  }
  bool shown(const char* element) {
    return platform::locateUiElement(m.engine, element).has_value();
  }
  bool tap(const char* element) {
    if (!waitFor([&] { return shown(element); }, std::string(element) + " to show")) return false;
    if (scenes_test::tapNamed(m.runner, m.engine, element)) return true;
    error = std::string("no ") + element + " to tap";
    return false;
  }
  bool inMenu() { return m.engine.scenes().activeName() == names::scene::Menu; }

  // Menu, run, menu.
  bool once() {
    frames(kMenuFrames);
    if (!tap("PlayButton")) return false;
    if (!waitFor([&] { return !inMenu() && !m.engine.scenes().loading(); },
                 "the run's world to load"))
      return false;
    frames(kRunFrames);
    if (!tap("PauseButton") || !tap("MenuButton")) return false;
    return waitFor([&] { return inMenu() && !m.engine.scenes().loading(); },
                   "the menu to load again");
  }
};

}  // namespace

int main() {
  std::string error;
  platform::sdl::WindowConfig config;
  config.hidden = true;
  config.vSyncCount = 0;
  auto window = platform::sdl::Window::open(config, error);
  if (!window) return failed(error);
  auto font = platform::sdl::locateFont(platform::sdl::fontCandidates(), error);
  if (!font) return failed(error);
  const auto size = window->drawableSize();
  bench::MenuScreen menu(size.width, size.height);
  scenes::enableAutoplay(menu.engine);
  auto* win = window.get();
  auto renderer = platform::gl::Renderer::create(
      menu.engine, win->dialect(), *font, [win] { return win->drawableSize(); }, error);
  if (!renderer) return failed(error);

  Cycle cycle{menu, {}};
  std::printf(
      "menu, run, menu through the buttons at %dx%d\ncycles  resident MiB  heap in use MiB\n",
      size.width, size.height);
  std::vector<double> resident(kCycles + 1, 0);
  for (int c = 1; c <= kCycles; ++c) {
    if (!cycle.once()) return failed(cycle.error + " (cycle " + std::to_string(c) + ")");
    if (c != 1 && c % 10 != 0) continue;
    resident[static_cast<std::size_t>(c)] = residentMiB();
    std::printf("%6d  %12.2f  %15.2f\n", c, resident[static_cast<std::size_t>(c)], heapMiB());
  }
  menu.engine.system<platform::gl::RenderHook>().attach(nullptr);
  std::printf("growth from 10 to 50 cycles: %+.2f MiB (goal within 0.5)\n",
              resident[50] - resident[10]);
  return 0;
}
