// Memory across scene reloads: a world drawn in a hidden 540 x 960 window (make bench runs it
// under scripts/with-display) is reloaded 50 times with a few seconds of autoplay after each
// load, first FarmWorld again and again (as the bot's restart after a death does), then the three
// rolled worlds in turn (as the restart button rolls them). Prints the resident memory and the
// heap in use after the first load and after each tenth reload. The worlds differ in size, so
// the rolled series compares each tenth with the one thirty reloads earlier, the same world.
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
#include "process_memory.h"
#include "scenes/world_fixture.h"

namespace {

constexpr int kReloads = 50;
constexpr int kFramesPerLoad = 180;

using bench::heapMiB;
using bench::residentMiB;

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
  auto series = [&](const char* title, auto worldOf) {
    std::printf("%s\nreloads  resident MiB  heap in use MiB\n", title);
    std::printf("%7d  %12.1f  %15.1f\n", 0, residentMiB(), heapMiB());
    std::vector<double> resident(kReloads + 1, 0);
    for (int reload = 1; reload <= kReloads; ++reload) {
      w.engine.scenes().load(std::string(worldOf(reload)));
      play();
      if (reload % 10 != 0) continue;
      resident[static_cast<std::size_t>(reload)] = residentMiB();
      std::printf("%7d  %12.1f  %15.1f\n", reload, resident[static_cast<std::size_t>(reload)],
                  heapMiB());
    }
    return resident;
  };
  const auto same = series("FarmWorld reloaded", [](int) { return names::scene::FarmWorld; });
  const auto& rolled = names::scene::kRolledWorlds;
  const auto turns = series("the rolled worlds in turn", [&](int reload) {
    return rolled[static_cast<std::size_t>(reload) % rolled.size()];
  });
  w.engine.system<platform::gl::RenderHook>().attach(nullptr);
  std::printf("growth from 10 to 50 reloads, FarmWorld: %+.2f MiB (goal within 1)\n",
              same[50] - same[10]);
  std::printf("growth from 10 to 40 and from 20 to 50, rolled: %+.2f and %+.2f MiB\n",
              turns[40] - turns[10], turns[50] - turns[20]);
  return 0;
}
