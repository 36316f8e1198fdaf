/*
 * Draws three vertices from an empty vertex array, made on first use and again after release or
 * forget.
 */
#include "platform/gl/sky_screen.h"

namespace platform::gl {

int SkyScreen::draw() {
  if (!vao_) glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  return 1;
}

void SkyScreen::release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  forget();
}

}  // namespace platform::gl
