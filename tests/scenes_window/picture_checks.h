// Checks on the pictures the screenshot tests read back; rows count from the top of the picture.
#pragma once

#include <cstddef>
#include <set>

#include "platform/services/capture.h"

namespace screens_test {

struct Region {
  int x0, y0, x1, y1;
};

// Pixels of the region whose colour passes `pred(r, g, b)`.
template <class Pred>
int count(const platform::RgbaImage& img, Region r, Pred pred) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      auto p = img.at(x, y);
      n += pred(p[0], p[1], p[2]) ? 1 : 0;
    }
  return n;
}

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
