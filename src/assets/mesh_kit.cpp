/*
 * Collects shapes as parts, each a mesh, a matrix and a colour, and merges them only when build()
 * is called. The shape calls make a fresh mesh of unit size and leave position, turn and size to
 * the matrix from placement(). They return the kit itself, so calls chain, and add() puts another
 * kit's parts under one more matrix. build() leaves the list as it was, so a kit can be built
 * again or added elsewhere afterwards.
 */
#include "assets/mesh_kit.h"

#include <glm/gtc/matrix_transform.hpp>

namespace assets {

namespace {

// Unit shapes, scaled into place by each part's matrix. Small, so made per kit call rather than
// kept in a process-wide cache.
std::shared_ptr<const platform::Mesh> unitBox() { return platform::makeBox(Vec3(1)); }

}  // namespace

// The factors act on a point from right to left, so size is measured along the shape's own axes
// before the turn: {0.3, 0.1, 0.1} turned 90 degrees about z ends up 0.3 tall.
platform::Mat4 placement(const Vec3& position, const Vec3& euler, const Vec3& scale) {
  platform::Mat4 m = glm::translate(platform::Mat4(1), position);
  m *= glm::mat4_cast(platform::quatFromEuler(euler));
  return glm::scale(m, scale);
}

MeshKit& MeshKit::box(const Vec3& center, const Vec3& size, const Color& color, const Vec3& euler) {
  parts_.push_back({unitBox(), placement(center, euler, size), color});
  return *this;
}

MeshKit& MeshKit::mappedBox(const Vec3& center, const Vec3& size, const Color& color,
                            const UvMap& uv, const Vec3& euler) {
  auto mesh = platform::makeBox(Vec3(1));
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vec3 n = i < mesh->normals.size() ? mesh->normals[i] : Vec3(0, 0, 1);
    // The normal picks the region, so back and bottom faces take uv.side too. The 0 to 1
    // coordinate is then stretched into it: u 0.5 between 0.2 and 0.6 becomes 0.4.
    const platform::Vec4& r = n.z > 0.5f ? uv.front : n.y > 0.5f ? uv.top : uv.side;
    platform::Vec2& t = mesh->uvs[i];
    t = {r.x + (r.z - r.x) * t.x, r.y + (r.w - r.y) * t.y};
  }
  mesh->changed();
  parts_.push_back({mesh, placement(center, euler, size), color});
  return *this;
}

MeshKit& MeshKit::cylinder(const Vec3& center, float radius, float height, const Color& color,
                           int segments, const Vec3& euler) {
  auto mesh = platform::makeCylinder(1, 1, segments);
  parts_.push_back({mesh, placement(center, euler, {radius, height, radius}), color});
  return *this;
}

MeshKit& MeshKit::sphere(const Vec3& center, float radius, const Color& color, int segments,
                         int rings, const Vec3& scale) {
  auto mesh = platform::makeSphere(1, segments, rings);
  parts_.push_back({mesh, placement(center, Vec3(0), scale * radius), color});
  return *this;
}

MeshKit& MeshKit::flat(const Vec3& center, float width, float depth, const Color& color) {
  // The quad faces -z; a quarter turn about x lays it down facing up.
  auto mesh = platform::makeQuad({1, 1});
  // Scaling comes before the turn, so depth goes in the y slot and ends up along z.
  parts_.push_back({mesh, placement(center, {90, 0, 0}, {width, depth, 1}), color});
  return *this;
}

MeshKit& MeshKit::add(const MeshKit& other, const Vec3& offset, const Vec3& euler) {
  const platform::Mat4 m = placement(offset, euler);
  for (const auto& p : other.parts_) parts_.push_back({p.mesh, m * p.transform, p.color});
  return *this;
}

platform::MeshPtr MeshKit::build() const { return platform::mergeMeshes(parts_); }

Color rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1};
}

Color shade(const Color& c, float factor) {
  // Clamping keeps factors above 1 in range: 0.8 times 1.5 gives 1, not 1.2. Alpha is left alone.
  return {platform::clamp01(c.r * factor), platform::clamp01(c.g * factor),
          platform::clamp01(c.b * factor), c.a};
}

Color mix(const Color& a, const Color& b, float t) { return platform::lerp(a, b, t); }

}  // namespace assets
