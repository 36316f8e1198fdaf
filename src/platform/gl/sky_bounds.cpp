#include "platform/gl/sky_bounds.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

namespace {

// How far inside a triangle's edges a cell must lie (pixels).
constexpr float kMargin = 1;
// Open cells of a row this few apart (or fewer) share one rectangle: a draw of its own costs more
// than the closed cells between them.
constexpr int kBridge = 4;
// At most this many rectangles: each is a draw of the whole triangle. Two merged take in the
// closed cells between them, where the depth test still leaves nothing to shade.
constexpr std::size_t kMostRects = 6;

std::int64_t area(const ScissorRect& r) { return std::int64_t{r.width} * r.height; }

ScissorRect unite(const ScissorRect& a, const ScissorRect& b) {
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.width, b.x + b.width) - x,
          std::max(a.y + a.height, b.y + b.height) - y};
}

bool overlap(const ScissorRect& a, const ScissorRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The two whose union takes in the least besides them become one, and whatever that overlaps
// joins it (no pixel is drawn twice), until few enough are left.
void mergeDown(std::vector<ScissorRect>& rects) {
  while (rects.size() > kMostRects) {
    std::size_t bi = 0, bj = 1;
    std::int64_t least = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const std::int64_t extra =
            area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
        if (least < 0 || extra < least) least = extra, bi = i, bj = j;
      }
    ScissorRect u = unite(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bi));
    for (bool grew = true; grew;) {
      grew = false;
      for (auto it = rects.begin(); it != rects.end(); ++it)
        if (overlap(u, *it)) {
          u = unite(u, *it);
          rects.erase(it);
          grew = true;
          break;
        }
    }
    rects.push_back(u);
  }
}

}  // namespace

void SkyBounds::reset(WindowSize viewport) {
  viewport_ = viewport;
  cols_ = std::max(0, (viewport.width + kCell - 1) / kCell);
  rows_ = std::max(0, (viewport.height + kCell - 1) / kCell);
  covered_.assign(static_cast<std::size_t>(cols_ * rows_), 0);
}

float SkyBounds::x1Of(int col) const {
  return static_cast<float>(std::min((col + 1) * kCell, viewport_.width));
}

float SkyBounds::y1Of(int row) const {
  return static_cast<float>(std::min((row + 1) * kCell, viewport_.height));
}

void SkyBounds::coverRect(float x0, float y0, float x1, float y1) {
  for (int row = 0; row < rows_; ++row) {
    if (!(y0 <= static_cast<float>(row * kCell) && y1 >= y1Of(row))) continue;
    for (int col = 0; col < cols_; ++col)
      if (x0 <= static_cast<float>(col * kCell) && x1 >= x1Of(col)) cell(col, row) = 1;
  }
}

void SkyBounds::coverPolygon(std::span<const Vec2> corners) {
  const std::size_t n = corners.size();
  if (n < 3 || n > kMostCorners) return;
  // Clockwise with y up is a negative area; a back face is culled, a sliver covers nothing.
  float area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = corners[i], q = corners[(i + 1) % n];
    area += p.x * q.y - q.x * p.y;
  }
  if (!(area < -2)) return;
  // Each edge as n . p + d >= 0 inside, n of unit length, d a margin in.
  struct Edge {
    Vec2 n;
    float d;
  };
  Edge edges[kMostCorners];
  std::size_t count = 0;
  float top = -1e30f, bottom = 1e30f;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = corners[i], q = corners[(i + 1) % n];
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
    // Clockwise order: the inside lies to the right of p -> q. A corner met twice adds no edge.
    Vec2 normal{q.y - p.y, p.x - q.x};
    const float len = std::hypot(normal.x, normal.y);
    if (!(len > 1e-4f)) continue;
    normal /= len;
    edges[count++] = {normal, -glm::dot(normal, p) - kMargin};
  }
  for (int row = 0; row < rows_; ++row) {
    const float y0 = static_cast<float>(row * kCell), y1 = y1Of(row);
    if (y0 < bottom || y1 > top) continue;
    // The cell's corners at x0 and x1 must all be inside: each edge bounds x0 from below or x1
    // from above, at whichever of the row's two heights is the tighter.
    float lo = -1e30f, hi = 1e30f;
    bool none = false;
    for (std::size_t e = 0; e < count; ++e) {
      for (float y : {y0, y1}) {
        const float rest = edges[e].n.y * y + edges[e].d;  // n.x * x + rest >= 0
        if (edges[e].n.x > 1e-6f)
          lo = std::max(lo, -rest / edges[e].n.x);
        else if (edges[e].n.x < -1e-6f)
          hi = std::min(hi, -rest / edges[e].n.x);
        else if (rest < 0)
          none = true;
      }
    }
    if (none || !(lo < hi)) continue;
    const int first = std::max(0, static_cast<int>(std::ceil(lo / kCell)));
    for (int col = first; col < cols_; ++col) {
      if (x1Of(col) > hi) break;
      cell(col, row) = 1;
    }
  }
}

std::vector<ScissorRect> SkyBounds::openRects() const {
  std::vector<ScissorRect> done, growing, next;
  for (int row = 0; row < rows_; ++row) {
    next.clear();
    const int y = row * kCell, height = static_cast<int>(y1Of(row)) - y;
    for (int col = 0; col < cols_;) {
      if (coveredAt(col, row)) {
        ++col;
        continue;
      }
      // A run goes on across a gap of closed cells narrower than kBridge.
      int end = col;
      for (int next = col + 1; next < cols_ && next - end <= kBridge; ++next)
        if (!coveredAt(next, row)) end = next;
      const int x = col * kCell, width = static_cast<int>(x1Of(end)) - x;
      // The run above of the same span grows down by this row.
      auto above = std::find_if(growing.begin(), growing.end(),
                                [&](const ScissorRect& r) { return r.x == x && r.width == width; });
      if (above != growing.end()) {
        ScissorRect r = *above;
        r.height += height;
        growing.erase(above);
        next.push_back(r);
      } else {
        next.push_back({x, y, width, height});
      }
      col = end + 1;
    }
    done.insert(done.end(), growing.begin(), growing.end());
    growing.swap(next);
  }
  done.insert(done.end(), growing.begin(), growing.end());
  mergeDown(done);
  return done;
}

}  // namespace platform::gl
