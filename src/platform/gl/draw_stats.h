// What one frame cost the GPU side: draw calls and what they drew.
#pragma once

#include <cstdint>

namespace platform::gl {

struct DrawStats {
  int drawCalls = 0;
  int instanced = 0;  // objects drawn inside instanced calls
  int culled = 0;     // renderers outside the view, not drawn
  std::int64_t triangles = 0;
  // Screen pixels the interface drew blended (over what lay beneath), all quads together.
  std::int64_t blendedUiPixels = 0;

  void draw(std::int64_t trianglesDrawn) {
    ++drawCalls;
    triangles += trianglesDrawn;
  }
};

}  // namespace platform::gl
