// Where the sky may show: a cell closes only when a front-facing polygon or an opaque rectangle
// certainly fills it, a pixel in from the polygon's edges; the rectangles handed to the sky hold
// every open cell, open cells a few apart sharing one.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <random>

#include "platform/gl/sky_bounds.h"

namespace {

using platform::Vec2;
using platform::gl::ScissorRect;
using platform::gl::SkyBounds;
using platform::gl::WindowSize;

constexpr int kCell = SkyBounds::kCell;
constexpr WindowSize kScreen{10 * kCell, 16 * kCell};

bool inside(const ScissorRect& r, float x, float y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// The cells (column, row) some rectangle holds.
bool held(const std::vector<ScissorRect>& rects, int col, int row) {
  const float x = (static_cast<float>(col) + 0.5f) * kCell,
              y = (static_cast<float>(row) + 0.5f) * kCell;
  for (const ScissorRect& r : rects)
    if (inside(r, x, y)) return true;
  return false;
}

std::vector<Vec2> box(float x0, float y0, float x1, float y1) {
  // Clockwise with y up: a front face.
  return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

TEST(SkyBounds, OnlyAFrontFacingPolygonCloses) {
  SkyBounds b;
  b.reset(kScreen);
  const float w = static_cast<float>(kScreen.width), h = static_cast<float>(kScreen.height);
  std::vector<Vec2> back = box(-10, -10, w + 10, h + 10);
  std::reverse(back.begin(), back.end());
  b.coverPolygon(back);
  auto rects = b.openRects();
  ASSERT_EQ(rects.size(), 1u) << "a back face covers nothing";
  EXPECT_EQ(rects[0].width, kScreen.width);
  EXPECT_EQ(rects[0].height, kScreen.height);
  b.coverPolygon(box(-10, -10, w + 10, h + 10));
  EXPECT_TRUE(b.openRects().empty());
}

// A cell closes only with a pixel of the polygon to spare beyond it, and under a rectangle only
// when it lies wholly inside.
TEST(SkyBounds, ACellClosesOnlyWhenItLiesWhollyInside) {
  struct Case {
    const char* name;
    float top;  // of a cover from the bottom of the screen up
    bool polygon;
    int closedRows;
  };
  const float row4 = 4 * kCell;
  const Case cases[] = {
      {"polygon half a pixel past the row", row4 + 0.5f, true, 3},
      {"polygon a pixel and a half past", row4 + 1.5f, true, 4},
      {"rectangle to the row's edge", row4, false, 4},
      {"rectangle half a pixel short", row4 - 0.5f, false, 3},
  };
  for (const Case& c : cases) {
    SkyBounds b;
    b.reset(kScreen);
    if (c.polygon)
      b.coverPolygon(box(-10, -10, static_cast<float>(kScreen.width) + 10, c.top));
    else
      b.coverRect(0, 0, static_cast<float>(kScreen.width), c.top);
    const auto rects = b.openRects();
    for (int row = 0; row < kScreen.height / kCell; ++row)
      for (int col = 0; col < kScreen.width / kCell; ++col)
        EXPECT_EQ(held(rects, col, row), row >= c.closedRows)
            << c.name << " cell " << col << ", " << row;
  }
}

// A slanted edge: the cells it passes through stay open, those a pixel in from it close.
TEST(SkyBounds, AlongASlantedEdgeOnlyCellsWhollyInsideClose) {
  SkyBounds b;
  b.reset(kScreen);
  const float w = static_cast<float>(kScreen.width), h = static_cast<float>(kScreen.height);
  // The other two edges well off the screen; clockwise.
  const Vec2 p{-100, h}, q{w, -100};
  const Vec2 tri[3] = {{-100, -100}, p, q};
  b.coverPolygon(tri);
  const auto rects = b.openRects();
  const Vec2 out = glm::normalize(Vec2(q.x - p.x, q.y - p.y));
  const Vec2 normal{-out.y, out.x};  // away from the inside
  for (int row = 0; row < kScreen.height / kCell; ++row)
    for (int col = 0; col < kScreen.width / kCell; ++col) {
      // How far the cell's far corner lies beyond the edge, pixels.
      const Vec2 corner{static_cast<float>(col + 1) * kCell, static_cast<float>(row + 1) * kCell};
      const float reach = glm::dot(corner - p, normal);
      if (reach > 0) {
        EXPECT_TRUE(b.open(col, row) && held(rects, col, row)) << col << ", " << row;
      }
      if (reach < -2) {
        EXPECT_FALSE(b.open(col, row)) << col << ", " << row;
      }
    }
}

// Whatever closes, every open cell is held by some rectangle; open cells a few apart in a row
// share one, farther apart they do not; a few rectangles at most, none over another.
TEST(SkyBounds, TheRectanglesHoldEveryOpenCell) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-50, kScreen.width + 50.0f),
      y(-50, kScreen.height + 50.0f);
  for (int round = 0; round < 50; ++round) {
    SkyBounds b;
    b.reset(kScreen);
    for (int i = 0; i < 6; ++i) {
      Vec2 tri[3] = {{x(random), y(random)}, {x(random), y(random)}, {x(random), y(random)}};
      // One of the two windings is a front face.
      b.coverPolygon(tri);
      std::swap(tri[1], tri[2]);
      b.coverPolygon(tri);
    }
    const auto rects = b.openRects();
    for (int row = 0; row < b.rows(); ++row)
      for (int col = 0; col < b.columns(); ++col)
        if (b.open(col, row)) {
          ASSERT_TRUE(held(rects, col, row)) << round << ": " << col << ", " << row;
        }
    // Each is a draw of the sky: a few, and no pixel drawn twice.
    EXPECT_LE(rects.size(), 6u) << round;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const ScissorRect &p = rects[i], &q = rects[j];
        EXPECT_FALSE(p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height &&
                     q.y < p.y + p.height)
            << round << ": rectangles " << i << " and " << j << " overlap";
      }
  }

  SkyBounds b;
  b.reset(kScreen);
  const float w = static_cast<float>(kScreen.width);
  // Row 0: open at columns 0 and 3 (two closed between); row 1: open at columns 0 and 9.
  b.coverRect(1 * kCell, 0, 3 * kCell, kCell);
  b.coverRect(4 * kCell, 0, w, kCell);
  b.coverRect(1 * kCell, kCell, 9 * kCell, 2 * kCell);
  b.coverRect(0, 2 * kCell, w, static_cast<float>(kScreen.height));
  const auto rects = b.openRects();
  int inRow0 = 0;
  for (const ScissorRect& r : rects) inRow0 += inside(r, 1, 1) || inside(r, 3.5f * kCell, 1);
  EXPECT_TRUE(held(rects, 0, 0) && held(rects, 3, 0) && held(rects, 0, 1) && held(rects, 9, 1));
  EXPECT_EQ(inRow0, 1) << "columns 0 and 3 in one rectangle";
  EXPECT_FALSE(held(rects, 5, 1)) << "columns 0 and 9 too far apart to share one";
  EXPECT_FALSE(held(rects, 5, 5));
}

}  // namespace
