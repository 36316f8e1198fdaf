// Where the sky may show this frame, in square cells of the screen. A cell is out of it only when
// something drawn before the sky certainly writes every pixel of it: an opaque quad of the
// interface, or a big front-facing triangle of the opaque world lying wholly inside it (a pixel
// in from the triangle's edges, for the rounding between this and the GPU's own arithmetic).
// The sky then is drawn only inside a few rectangles round the rest: a software rasteriser pays
// for every block of pixels a triangle covers, even where the depth test leaves none to shade.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/mathx.h"
#include "platform/gl/window_size.h"

namespace platform::gl {

struct ScissorRect {
  int x = 0, y = 0, width = 0, height = 0;  // pixels from the bottom left
};

class SkyBounds {
 public:
  static constexpr int kCell = 64;  // pixels, a software rasteriser's tile

  // Every cell open again, for a screen of this size.
  void reset(WindowSize viewport);
  // Pixels from the bottom left; cells wholly inside close.
  void coverRect(float x0, float y0, float x1, float y1);
  // Window pixels (y up) of a convex polygon the world draws (a triangle, as clipped at the near
  // and far planes) with back faces culled, our front faces running clockwise there; a
  // back-facing one covers nothing.
  static constexpr std::size_t kMostCorners = 6;
  void coverPolygon(std::span<const Vec2> corners);
  // Rectangles that hold every open cell: in each row, runs of open cells (across gaps of a few
  // closed ones), a run going on down while the rows below have the same one; a few at most,
  // none overlapping another.
  std::vector<ScissorRect> openRects() const;
  bool open(int col, int row) const { return !coveredAt(col, row); }
  int columns() const { return cols_; }
  int rows() const { return rows_; }

 private:
  std::uint8_t& cell(int col, int row) {
    return covered_[static_cast<std::size_t>(row * cols_ + col)];
  }
  bool coveredAt(int col, int row) const {
    return covered_[static_cast<std::size_t>(row * cols_ + col)] != 0;
  }
  // The cell's pixels, cut at the screen's edge.
  float x1Of(int col) const;
  float y1Of(int row) const;

  WindowSize viewport_{};
  int cols_ = 0, rows_ = 0;
  std::vector<std::uint8_t> covered_;
};

}  // namespace platform::gl
