// PNG through the browser: the pixels go into a 2D canvas and come back as its PNG, which the
// browser encodes synchronously. Reading PNGs back is only the desktop's tests' need.
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/services/capture.h"

namespace platform {

namespace {

// clang-format off
EM_JS(unsigned char*, spudrun_png_encode,
      (const unsigned char* pixels, int width, int height, int* size), {
        const canvas = document.createElement("canvas");
        canvas.width = width;
        canvas.height = height;
        const g = canvas.getContext("2d");
        if (!g) return 0;
        const image = new ImageData(
            new Uint8ClampedArray(HEAPU8.slice(pixels, pixels + width * height * 4).buffer), width,
            height);
        g.putImageData(image, 0, 0);
        const url = canvas.toDataURL("image/png");
        const comma = url.indexOf(",");
        if (comma < 0) return 0;
        const bytes = atob(url.substring(comma + 1));
        const out = _malloc(bytes.length);
        for (let i = 0; i < bytes.length; ++i) HEAPU8[out + i] = bytes.charCodeAt(i);
        HEAP32[size >> 2] = bytes.length;
        return out;
      });
// clang-format on

}  // namespace

std::vector<std::uint8_t> encodePng(const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() !=
          static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return {};
  int size = 0;
  std::unique_ptr<unsigned char, decltype(&std::free)> png(
      spudrun_png_encode(image.pixels.data(), image.width, image.height, &size), &std::free);
  if (!png) return {};
  return std::vector<std::uint8_t>(png.get(), png.get() + size);
}

}  // namespace platform
