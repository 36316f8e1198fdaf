// Checks on pictures read back from a test window.
#pragma once

#include <set>

#include "platform/capture.h"

namespace screens_test {

// How many of 32 steps per channel the picture uses, sampling every other pixel: a flat or a
// half-drawn frame has few.
inline std::size_t distinctColours(const platform::RgbaImage& img) {
  std::set<int> seen;
  for (int y = 0; y < img.height; y += 2)
    for (int x = 0; x < img.width; x += 2) {
      auto p = img.at(x, y);
      seen.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  return seen.size();
}

}  // namespace screens_test
