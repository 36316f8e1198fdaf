#include "platform/core/mathx.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/core/fmath.h"

namespace platform {

namespace {
float wrapDegrees(float d) {
  d = fmath::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod can give 360 for tiny negatives after the add
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

// A turn about one axis. Most turns are about one axis alone, and an angle of exactly +0 gives
// the identity without taking its sine and cosine (the same bits angleAxis would give).
Quat axisTurn(float radians, const Vec3& axis) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &radians, sizeof bits);
  if (bits == 0) return Quat(1, 0, 0, 0);
  return angleAxis(radians, axis);
}
}  // namespace

Quat angleAxis(float radians, const Vec3& axis) {
  const float half = radians * 0.5f;
  const float s = fmath::sin(half);
  return Quat(fmath::cos(half), axis.x * s, axis.y * s, axis.z * s);
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  float cosTheta = glm::dot(a, b);
  Quat to = b;
  // The short way round.
  if (cosTheta < 0) {
    to = -b;
    cosTheta = -cosTheta;
  }
  // Nearly the same turn: a straight blend (sin(angle) would divide by almost zero).
  if (cosTheta > 1 - std::numeric_limits<float>::epsilon())
    return Quat(glm::mix(a.w, to.w, t), glm::mix(a.x, to.x, t), glm::mix(a.y, to.y, t),
                glm::mix(a.z, to.z, t));
  const float angle = fmath::acos(cosTheta);
  return (fmath::sin((1 - t) * angle) * a + fmath::sin(t * angle) * to) / fmath::sin(angle);
}

Mat4 mulMat4(const Mat4& a, const Mat4& b) {
  using Lanes = float __attribute__((vector_size(16)));
  static_assert(sizeof(Lanes) == sizeof(Vec4));
  Lanes col[4];
  std::memcpy(col, &a, sizeof col);
  Mat4 out;
  for (int i = 0; i < 4; ++i) {
    const Vec4& k = b[i];
    const Lanes sum = col[0] * k[0] + col[1] * k[1] + col[2] * k[2] + col[3] * k[3];
    std::memcpy(&out[i], &sum, sizeof sum);
  }
  return out;
}

Quat quatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = axisTurn(r.x, Vec3(1, 0, 0));
  const Quat qy = axisTurn(r.y, Vec3(0, 1, 0));
  const Quat qz = axisTurn(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  // R = Ry * Rx * Rz; the matrix element m[2][1] (row 1, column 2 in math terms) is -sin(x).
  const glm::mat3 m = glm::mat3_cast(q);
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = fmath::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = fmath::atan2(m[2][0], m[2][2]);
    z = fmath::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything into y.
    y = fmath::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

}  // namespace platform
