// Loads the GL driver's shared objects on a worker thread while the session does other work.
// Mapping and relocating Mesa's DRI driver with its LLVM takes ~35 ms here, all of it inside
// SDL_CreateWindow otherwise; once loaded, SDL's and GLX's own dlopen calls find it in place.
// The load holds glibc's loader lock throughout, so every dlopen and dlsym elsewhere waits:
// SDL's D-Bus set-up, which the video start would make, is made first for that reason.
#pragma once

#include <thread>
#include <vector>

namespace platform::sdl {

class GlDriverWarmup {
 public:
  // Starts only when an X display is named: elsewhere the driver stack differs (EGL on
  // Wayland) or no window will open at all. Starts SDL's event subsystem on this thread.
  GlDriverWarmup();
  // Waits for the loads and drops this object's references; the window keeps its own.
  ~GlDriverWarmup();
  GlDriverWarmup(const GlDriverWarmup&) = delete;
  GlDriverWarmup& operator=(const GlDriverWarmup&) = delete;

 private:
  void load();
  std::vector<void*> handles_;
  bool eventsStarted_ = false;
  std::thread worker_;
};

}  // namespace platform::sdl
