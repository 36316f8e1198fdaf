/*
 * Pixel storage for RgbaImage and the one-colour picture that PlainCapture hands out.
 */
#include "platform/services/capture.h"

#include <cstring>

namespace platform {

// A negative size counts as 0 and gives an empty picture.
RgbaImage::RgbaImage(int w, int h, std::array<std::uint8_t, 4> fill)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], fill.data(), 4);
}

std::array<std::uint8_t, 4> RgbaImage::at(int x, int y) const {
  // Four bytes a pixel, row by row: in a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 =
  // 92. The caller keeps x and y inside the picture.
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void RgbaImage::set(int x, int y, std::array<std::uint8_t, 4> rgba) {
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  std::memcpy(&pixels[i], rgba.data(), 4);
}

RgbaImage PlainCapture::readScreen() {
  ++captures_;
  return RgbaImage(width_, height_, colour_);
}

}  // namespace platform
