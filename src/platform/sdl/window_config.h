// What the command line asks of the window (the app parses `--size WxH` and `--fullscreen`).
#pragma once

#include "platform/gl/window_size.h"

namespace platform::sdl {

struct WindowConfig {
  gl::WindowSize size{540, 960};  // portrait, the phone's shape
  bool fullscreen = false;
  bool hidden = false;  // tests and captures draw without showing the window
  int vSyncCount = 1;   // 0 off, otherwise swap on every display refresh
};

}  // namespace platform::sdl
