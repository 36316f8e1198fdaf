/*
 * Holds pictures as tightly packed RGBA bytes, four to a pixel and row after row, and converts
 * them to and from PNG in memory. Both directions rely on that layout by passing libpng a row
 * stride of 0. Failure comes back as an empty vector or nullopt.
 */
#include "platform/capture.h"

#include <png.h>

#include <cstring>

namespace platform {

RgbaImage::RgbaImage(int w, int h, std::array<std::uint8_t, 4> fill)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], fill.data(), 4);
}

std::array<std::uint8_t, 4> RgbaImage::at(int x, int y) const {
  // The caller keeps x and y inside the picture. With a width of 10, pixel (3, 2) starts at byte
  // (2 * 10 + 3) * 4 = 92.
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void RgbaImage::set(int x, int y, std::array<std::uint8_t, 4> rgba) {
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  std::memcpy(&pixels[i], rgba.data(), 4);
}

// libpng's simplified API: it keeps its error jumps to itself, so no longjmp crosses C++ frames.
std::vector<std::uint8_t> encodePng(const RgbaImage& image) {
  // libpng gets no buffer length, so the size must match here or it would read past the pixels.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() !=
          static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return {};
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // A first pass that measures the encoded size, so the buffer can be allocated once.
  if (!png_image_write_get_memory_size(png, size, 0, image.pixels.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr))
    return {};
  // The write sets size to the bytes it produced.
  out.resize(size);
  return out;
}

std::optional<RgbaImage> decodePng(std::span<const std::uint8_t> bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  // Set after the header is read, because that call fills in the file's own format; libpng then
  // converts to RGBA.
  png.format = PNG_FORMAT_RGBA;
  // Refuse pictures no screen has, before allocating for them.
  constexpr png_uint_32 kMaxSide = 16384;
  if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
    // Leaving before the finishing read means releasing libpng's state by hand.
    png_image_free(&png);
    return std::nullopt;
  }
  RgbaImage image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

RgbaImage PlainCapture::readScreen() {
  ++captures_;
  return RgbaImage(width_, height_, colour_);
}

}  // namespace platform
