/*
 * Uploads the batch's vertices into one buffer that is kept between calls, then draws its runs in
 * order. The GL objects are made on the first batch that has runs, so a context must be current by
 * then. Program, screen size and texture are set as the runs require them.
 */
#include "platform/gl/ui_drawer.h"

#include <cstddef>

namespace platform::gl {

namespace {

// Records the buffer bound to GL_ARRAY_BUFFER in the bound vertex array, so both must be bound
// before the call.
void attribute(GLuint location, GLint size, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace

void UiDrawer::draw(const UiBatch& batch, const UiPrograms& programs, GpuCache& cache,
                    WindowSize viewport, DrawStats& stats) {
  if (batch.runs.empty()) return;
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
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto bytes = static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(UiVertex));
  // Growing to twice the need spares later frames a reallocation: 1000 bytes reserve 2000. The
  // buffer keeps its name, so the vertex array stays valid.
  if (bytes > capacity_) {
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, batch.vertices.data());

  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  const GlProgram* bound = nullptr;
  for (const UiRun& run : batch.runs) {
    if (run.count == 0) continue;
    const bool plain = !run.atlas && !run.texture && !run.radial;
    const GlProgram& program = run.radial ? programs.radial
                               : plain    ? programs.plain
                                          : programs.common;
    // The pointer starts null in each call, so a changed viewport reaches every program used.
    if (bound != &program) {
      glUseProgram(program.id());
      glUniform2f(program.uniform("uScreen"), static_cast<float>(viewport.width),
                  static_cast<float>(viewport.height));
      glUniform1i(program.uniform("_MainTex"), 0);
      bound = &program;
    }
    if (!plain) {
      glBindTexture(GL_TEXTURE_2D,
                    run.atlas ? cache.atlas(*run.atlas) : cache.texture(run.texture));
      // Text and pictures share a program, so this is set for each textured run.
      glUniform1i(program.uniform("uCoverage"), run.atlas ? 1 : 0);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    stats.draw(static_cast<std::int64_t>(run.count / 3));
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Makes no GL calls: the names are dropped, not deleted. The capacity must go to zero with them,
// or the next draw would write into a new buffer that has no storage.
void UiDrawer::forget() {
  vao_ = buffer_ = 0;
  capacity_ = 0;
}

void UiDrawer::release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
  forget();
}

}  // namespace platform::gl
