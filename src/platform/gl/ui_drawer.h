// Draws a UI batch, one call per run, each run with the plainest program that draws it: the
// opaque runs before the world, writing their depth (the world fails the test beneath them),
// the blended ones after it, tested against that depth.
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

  // Takes the batch's vertices into the drawer's buffer, for the two draws below.
  void upload(const UiBatch& batch);
  void drawOpaque(const UiBatch& batch, const UiPrograms& programs, GpuCache& cache,
                  WindowSize viewport, DrawStats& stats);
  void drawBlended(const UiBatch& batch, const UiPrograms& programs, GpuCache& cache,
                   WindowSize viewport, DrawStats& stats);
  void forget();
  void release();

 private:
  void drawRuns(const UiBatch& batch, std::size_t from, std::size_t to, const UiPrograms& programs,
                GpuCache& cache, WindowSize viewport, DrawStats& stats);
  float depthStep();

  GLuint vao_ = 0, buffer_ = 0;
  GLsizeiptr capacity_ = 0;
  float depthStep_ = 0;  // of the window's depth buffer, asked once
};

}  // namespace platform::gl
