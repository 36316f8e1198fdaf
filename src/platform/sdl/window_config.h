// What the command line asks of the window (the app parses `--size WxH` and `--fullscreen`).
#pragma once

namespace platform::sdl {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct WindowConfig {
  WindowSize size{540, 960};  // portrait, the phone's shape
  bool fullscreen = false;
  bool hidden = false;  // tests and captures draw without showing the window
  int vSyncCount = 1;   // 0 off, otherwise swap on every display refresh
};

}  // namespace platform::sdl
