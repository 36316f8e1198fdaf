// What the command line asks of the window; the caller parses its flags into this.
#pragma once

#include <optional>
#include <string_view>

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

// Reads the argument of `--size`: "WxH" with both sides from kMinWindowSide to kMaxWindowSide.
// Anything else (signs, spaces, overflow, a trailing tail) is refused.
std::optional<WindowSize> parseWindowSize(std::string_view text);

inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 16384;  // the largest texture size GL drivers commonly allow

}  // namespace platform::sdl
