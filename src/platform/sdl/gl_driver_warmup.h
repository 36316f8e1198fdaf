// Loads the GL driver's shared objects on a worker thread while the session does other work.
// Mapping and relocating Mesa's DRI driver with its LLVM takes ~35 ms here, all of it inside
// SDL_CreateWindow otherwise; once loaded, SDL's and GLX's own dlopen calls find it in place.
// The load holds glibc's loader lock throughout, so every dlopen and dlsym elsewhere waits:
// SDL's D-Bus set-up, which the video start would make, is made first for that reason, and
// before any other thread runs: with no session bus named, libdbus forks to look for one, and
// a child forked beside running threads can stop for good on a lock one of them held.
#pragma once

#include <thread>
#include <vector>

namespace platform::sdl {

class GlDriverWarmup {
 public:
  // Only when an X display is named: elsewhere the driver stack differs (EGL on Wayland) or no
  // window will open at all. Starts SDL's event subsystem on this thread: make it while this
  // is the process's only thread.
  GlDriverWarmup();
  // Starts the loads on a worker.
  void start();
  // Waits for the loads and drops this object's references; the window keeps its own.
  ~GlDriverWarmup();
  GlDriverWarmup(const GlDriverWarmup&) = delete;
  GlDriverWarmup& operator=(const GlDriverWarmup&) = delete;

 private:
  void load();
  std::vector<void*> handles_;
  bool mesa_ = false;
  bool eventsStarted_ = false;
  std::thread worker_;
};

}  // namespace platform::sdl
