#include "platform/sdl/gl_driver_warmup.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::sdl {

namespace {

// The folder Mesa loads its DRI drivers from: the first of LIBGL_DRIVERS_PATH, else "dri"
// beside its GLX library. Every Mesa driver there is one file under many names (hard links),
// so the software one stands for all of them.
std::filesystem::path driverFile(void* glxMesa) {
  if (const char* asked = std::getenv("LIBGL_DRIVERS_PATH"); asked && *asked) {
    const std::string list = asked;
    return std::filesystem::path(list.substr(0, list.find(':'))) / "swrast_dri.so";
  }
  link_map* map = nullptr;
  if (dlinfo(glxMesa, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
  return std::filesystem::path(map->l_name).parent_path() / "dri" / "swrast_dri.so";
}

}  // namespace

GlDriverWarmup::GlDriverWarmup() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return;
  // GLVND's vendor named in the environment and not Mesa: Mesa's driver would load for nothing.
  const char* vendor = std::getenv("__GLX_VENDOR_LIBRARY_NAME");
  if (vendor && *vendor && std::string_view(vendor) != "mesa") return;
  // SDL's first subsystem opens D-Bus (a dlopen and ~40 dlsym calls); done here, before the
  // load holds the loader's lock, the video start that follows does not wait ~40 ms for it.
  eventsStarted_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  mesa_ = true;
}

void GlDriverWarmup::start() {
  if (mesa_ && !worker_.joinable()) worker_ = std::thread([this] { load(); });
}

GlDriverWarmup::~GlDriverWarmup() {
  if (worker_.joinable()) worker_.join();
  for (void* handle : handles_) dlclose(handle);
  if (!eventsStarted_) return;
  // The window holds its own reference; without one (no window opened) SDL is shut down.
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

// The same flags the loaders use, so their later calls only count a reference. A file that is
// not there is no error: SDL reports a missing driver itself, in its own words.
void GlDriverWarmup::load() {
  constexpr int kFlags = RTLD_NOW | RTLD_GLOBAL;
  auto keep = [this](void* handle) {
    if (handle) handles_.push_back(handle);
    return handle;
  };
  keep(dlopen("libGL.so.1", kFlags));
  void* glxMesa = keep(dlopen("libGLX_mesa.so.0", kFlags));
  if (!glxMesa) return;
  if (const std::filesystem::path driver = driverFile(glxMesa); !driver.empty())
    keep(dlopen(driver.c_str(), kFlags));
}

}  // namespace platform::sdl
