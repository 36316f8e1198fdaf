/*
 * Copies a batch's vertices into one GPU buffer, then draws its runs in two passes that share the
 * buffer, the vertex array and one depth step. Upload must come first and with the same batch,
 * since the draws take run offsets from the batch but vertices from the buffer. Each pass sets its
 * own depth and blend state, then hands a range of runs to one loop that picks program and
 * texture.
 */
#include "platform/gl/ui_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform::gl {

namespace {

// The vertex array records whichever buffer is bound to GL_ARRAY_BUFFER at this call, so both must
// be bound before it.
void attribute(GLuint location, GLint size, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offset));
}

// Screen pixels of the run's quads (six vertices each, opposite corners first and third), inside
// the viewport.
std::int64_t runArea(const UiBatch& batch, const UiRun& run, WindowSize viewport) {
  double area = 0;
  for (std::size_t q = run.first; q + 5 < run.first + run.count; q += 6) {
    const UiVertex& a = batch.vertices[q];
    const UiVertex& d = batch.vertices[q + 2];
    const float x0 = std::max(0.0f, std::min(a.position[0], d.position[0]));
    const float x1 =
        std::min(static_cast<float>(viewport.width), std::max(a.position[0], d.position[0]));
    const float y0 = std::max(0.0f, std::min(a.position[1], d.position[1]));
    const float y1 =
        std::min(static_cast<float>(viewport.height), std::max(a.position[1], d.position[1]));
    // Both tests are needed: a quad past the top right corner has two negative sides, whose
    // product would count as positive area. Overlapping quads each count in full.
    if (x1 > x0 && y1 > y0) area += static_cast<double>(x1 - x0) * (y1 - y0);
  }
  return static_cast<std::int64_t>(area + 0.5);
}

}  // namespace

void UiDrawer::upload(const UiBatch& batch) {
  if (batch.vertices.empty()) return;
  // Made at the first batch that has vertices; until then the draws return early on a zero vao_.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    attribute(0, 2, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, colour));
    attribute(3, 2, offsetof(UiVertex, local));
    attribute(4, 2, offsetof(UiVertex, fill));
    attribute(5, 1, offsetof(UiVertex, order));
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto bytes = static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(UiVertex));
  if (bytes > capacity_) {
    // Twice the need, so a slowly growing interface seldom reallocates: 100 quads are 600 vertices
    // of 52 bytes, 31200 bytes, and reserve 62400. The buffer keeps its name, so the attribute
    // setup stays valid.
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, batch.vertices.data());
  glBindVertexArray(0);
}

// Four of the depth buffer's least steps between two quads, so that neither the rounding to
// window depth nor the buffer's own merges them; in clip space, twice that.
float UiDrawer::depthStep() {
  if (depthStep_ > 0) return depthStep_;
  GLint bits = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
  // A failed query leaves bits at 0, which falls back to 16; its error is drained here so that no
  // later check sees it.
  while (glGetError() != GL_NO_ERROR) {
  }
  bits = std::clamp(bits > 0 ? bits : 16, 16, 32);
  // 24 bits give 8 / 2^24, about 4.8e-7, and 16 bits about 1.2e-4. Deeper buffers count as 24,
  // near the precision of the shader's floats.
  depthStep_ = 8.0f / std::exp2(static_cast<float>(std::min(bits, 24)));
  return depthStep_;
}

void UiDrawer::drawOpaque(const UiBatch& batch, const UiPrograms& programs, GpuCache& cache,
                          WindowSize viewport, DrawStats& stats) {
  if (batch.opaqueRuns == 0 || !vao_) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  drawRuns(batch, 0, batch.opaqueRuns, programs, cache, viewport, stats);
}

void UiDrawer::drawBlended(const UiBatch& batch, const UiPrograms& programs, GpuCache& cache,
                           WindowSize viewport, DrawStats& stats) {
  if (batch.runs.size() == batch.opaqueRuns || !vao_) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Blended quads test against the opaque depth but leave none of their own.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  drawRuns(batch, batch.opaqueRuns, batch.runs.size(), programs, cache, viewport, stats);
  for (std::size_t r = batch.opaqueRuns; r < batch.runs.size(); ++r)
    stats.blendedUiPixels += runArea(batch, batch.runs[r], viewport);
  glDisable(GL_BLEND);
  // The mask also governs depth clears, so leaving it off would stop the next clear of the depth
  // buffer.
  glDepthMask(GL_TRUE);
}

void UiDrawer::drawRuns(const UiBatch& batch, std::size_t from, std::size_t to,
                        const UiPrograms& programs, GpuCache& cache, WindowSize viewport,
                        DrawStats& stats) {
  glBindVertexArray(vao_);
  // Quads show whichever way their corners wind, even after a pass that culled faces.
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  const float step = depthStep();
  const GlProgram* bound = nullptr;
  for (std::size_t r = from; r < to; ++r) {
    const UiRun& run = batch.runs[r];
    if (run.count == 0) continue;
    const bool plain = !run.atlas && !run.texture && !run.radial;
    // Radial is asked first: one radial quad puts its whole run on that program, whose shader lets
    // the other quads through by their fill mode.
    const GlProgram& program = run.radial ? programs.radial
                               : plain    ? programs.plain
                                          : programs.common;
    // Uniforms belong to a program, so they are set at each switch; starting from null assumes
    // nothing about what was bound before.
    if (bound != &program) {
      glUseProgram(program.id());
      glUniform2f(program.uniform("uScreen"), static_cast<float>(viewport.width),
                  static_cast<float>(viewport.height));
      glUniform1f(program.uniform("uDepthStep"), step);
      glUniform1i(program.uniform("_MainTex"), 0);
      bound = &program;
    }
    if (!plain) {
      glBindTexture(GL_TEXTURE_2D,
                    run.atlas ? cache.atlas(*run.atlas) : cache.texture(run.texture));
      glUniform1i(program.uniform("uCoverage"), run.atlas ? 1 : 0);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    stats.draw(static_cast<std::int64_t>(run.count / 3));
  }
  glBindVertexArray(0);
}

// Makes no GL call: the names are dropped, not deleted. The next upload with vertices builds new
// objects, and the depth size is asked again.
void UiDrawer::forget() {
  vao_ = buffer_ = 0;
  capacity_ = 0;
  depthStep_ = 0;
}

// Needs the context current if anything was created; a second call does nothing, as the names are
// zero by then.
void UiDrawer::release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
  forget();
}

}  // namespace platform::gl
