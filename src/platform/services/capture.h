// Screen capture at the end of a frame, and PNG encoding of the picture.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// 8-bit RGBA pixels, rows from the top of the picture down.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  RgbaImage() = default;
  RgbaImage(int w, int h, std::array<std::uint8_t, 4> fill = {0, 0, 0, 255});
  std::array<std::uint8_t, 4> at(int x, int y) const;
  void set(int x, int y, std::array<std::uint8_t, 4> rgba);
};

// Full width and height, 8-bit RGBA. Empty on failure (or for an empty picture).
std::vector<std::uint8_t> encodePng(const RgbaImage& image);
// Any PNG, converted to 8-bit RGBA; none when the bytes are not a readable PNG.
std::optional<RgbaImage> decodePng(std::span<const std::uint8_t> bytes);

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // The whole screen as drawn this frame; only valid in the end-of-frame phase, after drawing.
  virtual RgbaImage readScreen() = 0;
};

// Headless and test double: a plain picture of the screen size in one colour.
class PlainCapture final : public ScreenCapture {
 public:
  PlainCapture(int width, int height, std::array<std::uint8_t, 4> colour = {64, 128, 192, 255})
      : width_(width), height_(height), colour_(colour) {}

  RgbaImage readScreen() override;
  void resize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  int captures() const { return captures_; }

 private:
  int width_;
  int height_;
  std::array<std::uint8_t, 4> colour_;
  int captures_ = 0;
};

}  // namespace platform
