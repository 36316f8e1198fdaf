// The world drawn at fewer pixels than the screen: into a texture of a fraction of the drawable's
// size, then stretched over the screen (linear filtering) before the interface is drawn on top at
// full size. A dense phone screen thus pays for the world's pixels at a density it can hold,
// and its text and icons stay sharp.
#pragma once

#include <memory>
#include <string>

#include "platform/gl/gl_api.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/shader_dialect.h"
#include "platform/gl/window_size.h"

namespace platform::gl {

class ScaledWorld {
 public:
  ScaledWorld() = default;
  ~ScaledWorld() { release(); }
  ScaledWorld(const ScaledWorld&) = delete;
  ScaledWorld& operator=(const ScaledWorld&) = delete;

  // The size of the world's picture for this drawable size and scale (each side at least 1).
  static WindowSize scaledSize(WindowSize full, float scale);

  // Binds the world's target of `size` (made or resized as needed) and sets the viewport to it;
  // false when the target cannot be made here, and the world is then drawn at full size.
  bool begin(ShaderDialect dialect, WindowSize size, std::string& error);
  // Back on the screen's framebuffer of `full` size: the world's picture over all of it.
  void present(WindowSize full);

  // The context is gone: its objects with it.
  void forget();
  void release();

 private:
  WindowSize size_{0, 0};
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0, vao_ = 0;
  std::unique_ptr<GlProgram> program_;
  bool failed_ = false;
};

}  // namespace platform::gl
