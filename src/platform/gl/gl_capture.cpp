#include "platform/gl/gl_capture.h"

#include <cstdint>
#include <cstring>

#include "platform/gl/gl_api.h"

namespace platform::gl {

namespace {

// Desktop back buffers keep their pixels as B, G, R, A, which the driver copies out as they are;
// asked for R, G, B, A it converts each pixel. ES (WebGL) reads R, G, B, A only.
#if defined(GL_BGRA)
constexpr GLenum kReadFormat = GL_BGRA;
#else
constexpr GLenum kReadFormat = GL_RGBA;
#endif

// A pixel as read, to R, G, B, A with full alpha: the back buffer's alpha is whatever blending
// left there, and a screenshot is opaque.
std::uint32_t opaque(std::uint32_t p) {
  if constexpr (kReadFormat == GL_RGBA) return p | 0xff000000u;
  // Bytes B, G, R, A in memory: blue and red change places.
  return ((p >> 16) & 0xffu) | (p & 0xff00u) | ((p & 0xffu) << 16) | 0xff000000u;
}

void swapRows(std::uint8_t* a, std::uint8_t* b, int width) {
  for (int x = 0; x < width; ++x) {
    std::uint32_t pa, pb;
    std::memcpy(&pa, a + x * 4, 4);
    std::memcpy(&pb, b + x * 4, 4);
    pa = opaque(pa);
    pb = opaque(pb);
    std::memcpy(a + x * 4, &pb, 4);
    std::memcpy(b + x * 4, &pa, 4);
  }
}

}  // namespace

RgbaImage readFramebuffer(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  RgbaImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, kReadFormat, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL's first row is the bottom one; PNG's is the top. One pass turns the rows over and the
  // pixels into the picture's form.
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  std::uint8_t* rows = image.pixels.data();
  for (int y = 0; y < height / 2; ++y)
    swapRows(rows + static_cast<std::size_t>(y) * rowBytes,
             rows + static_cast<std::size_t>(height - 1 - y) * rowBytes, width);
  if (height % 2 != 0) {
    std::uint8_t* middle = rows + static_cast<std::size_t>(height / 2) * rowBytes;
    for (int x = 0; x < width; ++x) {
      std::uint32_t p;
      std::memcpy(&p, middle + x * 4, 4);
      p = opaque(p);
      std::memcpy(middle + x * 4, &p, 4);
    }
  }
  return image;
}

RgbaImage GlCapture::readScreen() {
  WindowSize s = size_();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  return readFramebuffer(s.width, s.height);
}

}  // namespace platform::gl
