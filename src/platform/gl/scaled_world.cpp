/*
 * Draws a picture of reduced size into an offscreen framebuffer, then stretches it over the
 * screen. A frame takes its size from scaledSize, calls begin, draws the world and calls present,
 * which relies on the program and texture that a successful begin leaves behind. The GL objects
 * are made on first use and kept between frames; a changed size only gives them new storage. A
 * failure is remembered until forget.
 */
#include "platform/gl/scaled_world.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

namespace {

// One triangle over the screen; the picture's texel centres land on the screen's as the
// stretch asks.
constexpr std::string_view kVertex = R"glsl(
out vec2 vUv;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)glsl";

constexpr std::string_view kFragment = R"glsl(
uniform sampler2D uWorld;
in vec2 vUv;
out vec4 fragColour;
void main() {
  fragColour = vec4(texture(uWorld, vUv).rgb, 1.0);
}
)glsl";

}  // namespace

// The scale is held to 0.05..1 and each side is rounded on its own: 1080 x 2400 at 0.5 gives 540 x
// 1200, while 3 x 1 at 0.05 rounds to 0 x 0 and is raised to 1 x 1.
WindowSize ScaledWorld::scaledSize(WindowSize full, float scale) {
  const float s = std::clamp(scale, 0.05f, 1.0f);
  return {std::max(1, static_cast<int>(std::lround(static_cast<float>(full.width) * s))),
          std::max(1, static_cast<int>(std::lround(static_cast<float>(full.height) * s)))};
}

bool ScaledWorld::begin(ShaderDialect dialect, WindowSize size, std::string& error) {
  // The error stays untouched here, so a caller that logs only a filled message reports the
  // failure once.
  if (failed_) return false;
  if (!program_) {
    program_ = GlProgram::build(
        {"scaled world", composeShader(dialect, kVertex), composeShader(dialect, kFragment)},
        error);
    if (!program_) {
      failed_ = true;
      return false;
    }
  }
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    // No result of scaledSize equals this, so new objects get their storage and attachments below.
    size_ = {0, 0};
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (size != size_) {
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The default minifying filter expects mipmaps, and this texture has a single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      error = "the world's own picture cannot be drawn to here";
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      release();
      failed_ = true;
      return false;
    }
    size_ = size;
  }
  glViewport(0, 0, size.width, size.height);
  return true;
}

void ScaledWorld::present(WindowSize full) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, full.width, full.height);
  // Drawn, not blitted: a software rasteriser blits at less than half the speed, and a
  // multisampled screen takes no blit at all.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(program_->id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glUniform1i(program_->uniform("uWorld"), 0);
  // A core profile draws nothing without a bound vertex array, even though the corners come from
  // gl_VertexID alone.
  if (!vao_) glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // The mask also governs glClear, so it is put back.
  glDepthMask(GL_TRUE);
}

void ScaledWorld::forget() {
  framebuffer_ = colour_ = depth_ = vao_ = 0;
  size_ = {0, 0};
  if (program_) program_->abandon();
  program_.reset();
  failed_ = false;
}

// Needs the context current. Zeroed names make a second call harmless, and failed_ is kept.
void ScaledWorld::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  framebuffer_ = colour_ = depth_ = vao_ = 0;
  size_ = {0, 0};
  program_.reset();
}

}  // namespace platform::gl
