// Memory across scene reloads: a world drawn in a hidden 540 x 960 window (make bench runs it
// under scripts/with-display) is reloaded 50 times, as a restart after a death does, taking the
// three rolled worlds in turn, with a few seconds of autoplay between reloads. Prints the
// resident memory and the heap in use after the first load and after each tenth reload.
//
// Goal: resident memory after 50 reloads within 1 MiB of that after 10.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "names/scene_names.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/renderer.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/window.h"
#include "scenes/world_fixture.h"

namespace {

constexpr int kReloads = 50;
constexpr int kFramesPerLoad = 180;

double residentMiB() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

// Allocated and not freed, the allocator's mapped blocks included.
double heapMiB() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

int failed(const std::string& why) {
  std::fprintf(stderr, "bench_reload_window: %s\n", why.c_str());
  return 1;
}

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
  scenes_test::WorldRun w(std::string(names::scene::FarmWorld), {}, 3, true);
  auto* win = window.get();
  auto renderer = platform::gl::Renderer::create(
      w.engine, win->dialect(), *font, [win] { return win->drawableSize(); }, error);
  if (!renderer) return failed(error);

  auto play = [&] {
    for (int f = 0; f < kFramesPerLoad; ++f) {
      w.runner.step();
      glFinish();
    }
  };
  play();
  std::printf("reloads  resident MiB  heap in use MiB\n");
  std::printf("%7d  %12.1f  %15.1f\n", 0, residentMiB(), heapMiB());
  double atTen = 0, atFifty = 0;
  for (int reload = 1; reload <= kReloads; ++reload) {
    const auto& worlds = names::scene::kRolledWorlds;
    w.engine.scenes().load(std::string(worlds[static_cast<std::size_t>(reload) % worlds.size()]));
    play();
    if (reload % 10 != 0) continue;
    const double resident = residentMiB();
    std::printf("%7d  %12.1f  %15.1f\n", reload, resident, heapMiB());
    if (reload == 10) atTen = resident;
    if (reload == 50) atFifty = resident;
  }
  w.engine.system<platform::gl::RenderHook>().attach(nullptr);
  std::printf("growth from 10 to 50 reloads: %+.2f MiB (goal within 1)\n", atFifty - atTen);
  return 0;
}
