// The sky's one triangle over the view. It has no vertices of its own (the shader makes its
// corners), but a core context draws nothing without a vertex array bound.
#pragma once

#include "platform/gl/gl_api.h"

namespace platform::gl {

class SkyScreen {
 public:
  SkyScreen() = default;
  ~SkyScreen() { release(); }
  SkyScreen(const SkyScreen&) = delete;
  SkyScreen& operator=(const SkyScreen&) = delete;

  // Draws the triangle with the bound program; returns the triangles drawn.
  int draw();
  void forget() { vao_ = 0; }
  void release();

 private:
  GLuint vao_ = 0;
};

}  // namespace platform::gl
