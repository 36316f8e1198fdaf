// The size of what the renderer draws into, in pixels.
#pragma once

namespace platform::gl {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

}  // namespace platform::gl
