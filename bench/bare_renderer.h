// The yardstick the windowed world is measured against: the same frame's meshes, from the game's
// own GPU buffers and culled as the game culls them, drawn in the scene's own order with one lit,
// textured program (bent as the world is, so it covers the same pixels). Nothing else: no sorting,
// no sky, no blending, no fog, no interface. Instanced objects are drawn one by one.
#pragma once

#include <memory>
#include <string>

#include "platform/gl/draw_stats.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gpu_cache.h"
#include "platform/gl/shader_dialect.h"
#include "platform/gl/window_size.h"
#include "platform/systems/render.h"

namespace bench {

class BareRenderer {
 public:
  // Needs a current context; null with a message when the program does not build.
  static std::unique_ptr<BareRenderer> create(platform::gl::ShaderDialect dialect,
                                              std::string& error);

  // Clears, then draws the scene's visible meshes through `cache` (the game renderer's).
  void draw(platform::RenderSystem& scene, platform::gl::GpuCache& cache,
            platform::gl::WindowSize viewport, platform::gl::DrawStats& stats);

 private:
  explicit BareRenderer(std::unique_ptr<platform::gl::GlProgram> program)
      : program_(std::move(program)) {}
  std::unique_ptr<platform::gl::GlProgram> program_;
};

}  // namespace bench
