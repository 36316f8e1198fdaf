/*
 * Draws smooth-edged shapes into a texture on the CPU. Each figure supplies a bounding box and an
 * inside test to shape(), which measures how much of a pixel is covered and hands that to blend().
 * Figures are given in units that scale_ turns into pixels, with y running down, while blend()
 * itself takes texture pixels. fill() and clear() overwrite pixels and do not blend.
 */
#include "assets/raster.h"

#include <algorithm>
#include <cmath>

namespace assets {

using platform::Color;
using platform::Vec2;

// Source-over blending with colours not multiplied by alpha, hence the division by the resulting
// alpha. Over a transparent pixel a half-covered colour keeps its full hue with alpha 0.5, so
// edges do not darken. Pixels outside the texture are skipped, which lets callers draw over the
// border.
void Raster::blend(int x, int y, const Color& c, float coverage) {
  if (x < 0 || y < 0 || x >= t_.width() || y >= t_.height()) return;
  const float a = platform::clamp01(c.a * coverage);
  if (a <= 0) return;
  const Color d = t_.pixel(x, y);
  const float outA = a + d.a * (1 - a);
  auto ch = [&](float s, float dst) {
    return outA > 0 ? (s * a + dst * d.a * (1 - a)) / outA : 0.0f;
  };
  t_.setPixel(x, y, {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), outA});
}

void Raster::fill(const Color& c) {
  for (int y = 0; y < t_.height(); ++y)
    for (int x = 0; x < t_.width(); ++x) t_.setPixel(x, y, c);
}

// Cuts both edges down to whole pixels, with no partial coverage: at scale 1.5, x = 27 and w = 10
// clear pixels 40 to 54.
void Raster::clear(float x, float y, float w, float h) {
  const float s = scale_;
  const int x0 = std::max(0, static_cast<int>(x * s)), y0 = std::max(0, static_cast<int>(y * s));
  const int x1 = std::min(t_.width(), static_cast<int>((x + w) * s)),
            y1 = std::min(t_.height(), static_cast<int>((y + h) * s));
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) t_.setPixel(px, py, {0, 0, 0, 0});
}

// Tests 16 points in each pixel, so 8 hits give a coverage of 0.5. The test receives units, not
// pixels. The box must enclose the whole figure, as anything outside it is cut off; a loose box
// only costs time.
void Raster::shape(float x0, float y0, float x1, float y1,
                   const std::function<bool(float, float)>& inside, const Color& c) {
  const float s = scale_;
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0 * s)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0 * s)));
  const int ix1 = std::min(t_.width() - 1, static_cast<int>(std::ceil(x1 * s)));
  const int iy1 = std::min(t_.height() - 1, static_cast<int>(std::ceil(y1 * s)));
  constexpr int kSub = 4;
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx)
          if (inside((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSub) / s,
                     (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSub) / s))
            ++hits;
      if (hits) blend(x, y, c, static_cast<float>(hits) / (kSub * kSub));
    }
}

// The far edges are excluded, so two rectangles that share an edge do not both claim a sample
// there.
void Raster::rect(float x, float y, float w, float h, const Color& c) {
  shape(
      x, y, x + w, y + h,
      [=](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; }, c);
}

void Raster::roundRect(float x, float y, float w, float h, float radius, const Color& c) {
  // Capping the radius at half the shorter side keeps the lower bound of each clamp below from
  // passing the upper. A 40 by 10 box with radius 8 gets 5 and becomes a pill.
  const float r = std::min({radius, w * 0.5f, h * 0.5f});
  shape(
      x, y, x + w, y + h,
      [=](float px, float py) {
        if (px < x || px >= x + w || py < y || py >= y + h) return false;
        const float cx = std::clamp(px, x + r, x + w - r);
        const float cy = std::clamp(py, y + r, y + h - r);
        const float dx = px - cx, dy = py - cy;
        return dx * dx + dy * dy <= r * r;
      },
      c);
}

void Raster::circle(float cx, float cy, float r, const Color& c) { ellipse(cx, cy, r, r, c); }

void Raster::ellipse(float cx, float cy, float rx, float ry, const Color& c, float degrees) {
  const float a = glm::radians(degrees);
  const float ca = std::cos(a), sa = std::sin(a);
  // The larger radius bounds the ellipse at any angle. Positive degrees turn it clockwise on
  // screen.
  const float reach = std::max(rx, ry);
  shape(
      cx - reach, cy - reach, cx + reach, cy + reach,
      [=](float px, float py) {
        const float dx = px - cx, dy = py - cy;
        const float u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
        return u * u + v * v <= 1;
      },
      c);
}

void Raster::ring(float cx, float cy, float outer, float inner, const Color& c) {
  shape(
      cx - outer, cy - outer, cx + outer, cy + outer,
      [=](float px, float py) {
        const float d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
        return d <= outer * outer && d >= inner * inner;
      },
      c);
}

// Covers all points within half the thickness of the segment, so the ends are round and reach that
// far past the end points. The floor on len2 avoids dividing by zero when both ends coincide,
// which draws a dot.
void Raster::line(float x0, float y0, float x1, float y1, float thickness, const Color& c) {
  const float r = thickness * 0.5f;
  const Vec2 a{x0, y0}, b{x1, y1};
  const Vec2 ab = b - a;
  const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
  shape(
      std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
      [=](float px, float py) {
        const Vec2 p{px, py};
        const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
        const Vec2 d = p - (a + ab * t);
        return glm::dot(d, d) <= r * r;
      },
      c);
}

// Even-odd rule: a point is inside if a ray to its right crosses the outline an odd number of
// times. The last point joins the first by itself.
void Raster::polygon(const std::vector<Vec2>& pts, const Color& c) {
  if (pts.size() < 3) return;
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (const auto& p : pts) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  shape(
      x0, y0, x1, y1,
      [&pts](float px, float py) {
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          const Vec2& a = pts[i];
          const Vec2& b = pts[j];
          // The first condition also rules out level edges, so the division by b.y - a.y cannot be
          // by zero.
          if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
            in = !in;
        }
        return in;
      },
      c);
}

void Raster::star(float cx, float cy, float outer, float inner, const Color& c) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    // Starts straight up, as y runs down, and alternates tip and notch every 36 degrees.
    const float a = glm::radians(-90.0f + 36.0f * static_cast<float>(i));
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  polygon(pts, c);
}

void Raster::verticalGradient(float y0, float y1, const Color& top, const Color& bottom) {
  const float s = scale_;
  const int iy0 = std::max(0, static_cast<int>(y0 * s));
  const int iy1 = std::min(t_.height(), static_cast<int>(std::ceil(y1 * s)));
  for (int y = iy0; y < iy1; ++y) {
    // Uses the pixel's centre and the unclipped y0, so a band that starts above the texture keeps
    // its colours in place.
    const float t = ((static_cast<float>(y) + 0.5f) / s - y0) / std::max(y1 - y0, 1.0f);
    const Color c = platform::lerp(top, bottom, t);
    for (int x = 0; x < t_.width(); ++x) blend(x, y, c);
  }
}

// Equal inputs give equal results, from 0 to 1 with both ends possible. Unsigned arithmetic makes
// the overflow well defined, and the shifts fold high bits into the low 16 that are returned.
float hashNoise(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

}  // namespace assets
