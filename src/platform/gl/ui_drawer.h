// Draws a UI batch over the world: blended, no depth, one call per run, each run with the
// plainest program that draws it.
#pragma once

#include "platform/gl/draw_stats.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gpu_cache.h"
#include "platform/gl/ui_batch.h"
#include "platform/gl/window_size.h"

namespace platform::gl {

struct UiPrograms {
  const GlProgram& common;  // pictures and glyphs
  const GlProgram& radial;  // the same with radial fills
  const GlProgram& plain;   // plain colours
};

class UiDrawer {
 public:
  UiDrawer() = default;
  ~UiDrawer() { release(); }
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;

  void draw(const UiBatch& batch, const UiPrograms& programs, GpuCache& cache, WindowSize viewport,
            DrawStats& stats);
  void forget();
  void release();

 private:
  GLuint vao_ = 0, buffer_ = 0;
  GLsizeiptr capacity_ = 0;
};

}  // namespace platform::gl
