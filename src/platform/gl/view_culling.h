// Which objects can show on screen: bounding spheres against the camera's view volume, in eye
// space. The world's bend moves far vertices sideways and up by up to |_QOffset| × (depth /
// _Dist)², so a sphere is grown by that much before the test; nothing the bend brings into view
// is dropped.
#pragma once

#include <array>

#include "platform/core/mathx.h"

namespace platform::gl {

class ViewVolume {
 public:
  // The projection maps eye space (looking down -z) to clip space.
  explicit ViewVolume(const Mat4& projection);
  // A sphere in eye space; bend and dist as the world materials have them this frame.
  bool sees(const Vec3& centre, float radius, const Vec2& bend = Vec2{0}, float dist = 0) const;

 private:
  std::array<Vec4, 6> planes_;  // inside: dot(xyz, p) + w >= 0, xyz unit length
};

// A mesh's bounds under a model matrix, as an eye-space sphere.
struct Sphere {
  Vec3 centre{0};
  float radius = 0;
};
Sphere eyeSphere(const Vec3& boundsMin, const Vec3& boundsMax, const Mat4& modelView);

// The window pixels (x0, y0, x1, y1 from the bottom left) that an eye-space sphere, bent as
// ViewVolume::sees allows, can cover in a viewport of `width` x `height`; the whole viewport
// when the sphere reaches the camera's near plane, where its picture is unbounded.
std::array<float, 4> screenBox(const Mat4& projection, const Vec3& centre, float radius,
                               float width, float height, const Vec2& bend = Vec2{0},
                               float dist = 0);

}  // namespace platform::gl
