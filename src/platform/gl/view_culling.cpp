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

bool ViewVolume::sees(const Vec3& c, float radius, const Vec2& bend, float dist) const {
  float grow = 0;
  if (dist > 0) {
    // The farthest point of the sphere bends the most.
    const float depth = std::max(0.0f, -c.z + radius) / dist;
    grow = glm::length(bend) * depth * depth;
  }
  const float r = radius + grow;
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  return true;
}

Sphere eyeSphere(const Vec3& lo, const Vec3& hi, const Mat4& mv) {
  const Vec3 half = (hi - lo) * 0.5f;
  const float scale =
      std::max({glm::length(Vec3(mv[0])), glm::length(Vec3(mv[1])), glm::length(Vec3(mv[2]))});
  return {Vec3(mv * Vec4((lo + hi) * 0.5f, 1)), glm::length(half) * scale};
}

}  // namespace platform::gl
