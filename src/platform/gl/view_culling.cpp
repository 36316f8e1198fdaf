#include "platform/gl/view_culling.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

// Gribb and Hartmann: each plane is a sum or difference of the projection's last row and one
// of the others.
ViewVolume::ViewVolume(const Mat4& m) {
  auto row = [&](int r) { return Vec4{m[0][r], m[1][r], m[2][r], m[3][r]}; };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vec4& p : planes_) {
    const float len = glm::length(Vec3(p));
    if (len > 0) p /= len;
  }
}

namespace {

// The sphere's radius with the most the bend can move any point of it.
float bentRadius(const Vec3& c, float radius, const Vec2& bend, float dist) {
  if (!(dist > 0)) return radius;
  // The farthest point of the sphere bends the most.
  const float depth = std::max(0.0f, -c.z + radius) / dist;
  return radius + glm::length(bend) * depth * depth;
}

}  // namespace

bool ViewVolume::sees(const Vec3& c, float radius, const Vec2& bend, float dist) const {
  const float r = bentRadius(c, radius, bend, dist);
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  return true;
}

std::array<float, 4> screenBox(const Mat4& projection, const Vec3& c, float radius, float width,
                               float height, const Vec2& bend, float dist) {
  const std::array<float, 4> whole{0, 0, width, height};
  const float r = bentRadius(c, radius, bend, dist);
  // The cube round the sphere holds it, and the convex hull of the cube's corners as projected
  // holds the sphere's picture, while every corner lies in front of the near plane.
  float x0 = width, y0 = height, x1 = 0, y1 = 0;
  for (int k = 0; k < 8; ++k) {
    const Vec4 corner{c.x + ((k & 1) ? r : -r), c.y + ((k & 2) ? r : -r), c.z + ((k & 4) ? r : -r),
                      1};
    const Vec4 clip = projection * corner;
    if (!(clip.w > 0) || clip.z < -clip.w) return whole;
    const float x = (clip.x / clip.w + 1) * 0.5f * width;
    const float y = (clip.y / clip.w + 1) * 0.5f * height;
    x0 = std::min(x0, x), x1 = std::max(x1, x);
    y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  return {std::max(0.0f, x0), std::max(0.0f, y0), std::min(width, x1), std::min(height, y1)};
}

Sphere eyeSphere(const Vec3& lo, const Vec3& hi, const Mat4& mv) {
  const Vec3 half = (hi - lo) * 0.5f;
  const float scale =
      std::max({glm::length(Vec3(mv[0])), glm::length(Vec3(mv[1])), glm::length(Vec3(mv[2]))});
  return {Vec3(mv * Vec4((lo + hi) * 0.5f, 1)), glm::length(half) * scale};
}

}  // namespace platform::gl
