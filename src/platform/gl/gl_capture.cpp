#include "platform/gl/gl_capture.h"

#include <cstring>

#include "platform/gl/gl_api.h"

namespace platform::gl {

RgbaImage readFramebuffer(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  RgbaImage image(width, height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL's first row is the bottom one; PNG's is the top.
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> row(rowBytes);
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* top = image.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    std::uint8_t* bottom =
        image.pixels.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
    std::memcpy(row.data(), top, rowBytes);
    std::memcpy(top, bottom, rowBytes);
    std::memcpy(bottom, row.data(), rowBytes);
  }
  // The back buffer's alpha is whatever blending left there; a screenshot is opaque.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

RgbaImage GlCapture::readScreen() {
  WindowSize s = size_();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  return readFramebuffer(s.width, s.height);
}

}  // namespace platform::gl
