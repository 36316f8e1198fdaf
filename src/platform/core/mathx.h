// Vector types and the shared blend helpers. Vectors are glm's: x sideways, y up, z forward.
#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Linear blend with the factor clamped to 0..1, so a factor of 1 or more lands exactly on b.
inline float lerp(float a, float b, float t) {
  t = clamp01(t);
  return t >= 1.0f ? b : a + (b - a) * t;
}

inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}

inline Color lerp(const Color& a, const Color& b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quat quatFromEuler(const Vec3& degrees);
// A turn of `radians` about a unit axis, and the shortest-way blend of two turns: glm's, with
// our own sine and cosine (platform/core/fmath.h), so every build turns by the same bits.
Quat angleAxis(float radians, const Vec3& axis);
Quat slerp(const Quat& a, const Quat& b, float t);
// Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of quatFromEuler.
Vec3 eulerFromQuat(const Quat& q);

// a * b to the bit as glm's operator* gives it (each element the same products summed in the
// same order), four lanes at a time: placing a transform is mostly this.
Mat4 mulMat4(const Mat4& a, const Mat4& b);

}  // namespace platform
