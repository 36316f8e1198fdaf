// Draws a UI batch over the world: blended, no depth, one call per run.
#pragma once

#include "platform/sdl/draw_stats.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/gpu_cache.h"
#include "platform/sdl/ui_batch.h"
#include "platform/sdl/window_config.h"

namespace platform::sdl {

class UiDrawer {
 public:
  UiDrawer() = default;
  ~UiDrawer() { release(); }
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;

  void draw(const UiBatch& batch, const GlProgram& program, GpuCache& cache, WindowSize viewport,
            DrawStats& stats);
  void forget();
  void release();

 private:
  GLuint vao_ = 0, buffer_ = 0;
  GLsizeiptr capacity_ = 0;
};

}  // namespace platform::sdl
