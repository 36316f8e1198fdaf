// Composes low-poly models from boxes, cylinders and spheres into one mesh, so a model that
// shares one material costs one draw call.
#pragma once

#include <vector>

#include "platform/core/mathx.h"
#include "platform/systems/render.h"

namespace assets {

using platform::Color;
using platform::Vec3;

// Where a part's faces sample a shared texture (a character skin): u0, v0, u1, v1 for the face
// that looks forward (+z), the one that looks up, and all the others.
struct UvMap {
  platform::Vec4 front{0, 0, 1, 1};
  platform::Vec4 top{0, 0, 1, 1};
  platform::Vec4 side{0, 0, 1, 1};
};

class MeshKit {
 public:
  // Every shape is placed by its centre; `euler` turns it (degrees, z then x then y).
  MeshKit& box(const Vec3& center, const Vec3& size, const Color& color,
               const Vec3& euler = Vec3(0));
  // A box whose faces sample the given regions of the material's texture.
  MeshKit& mappedBox(const Vec3& center, const Vec3& size, const Color& color, const UvMap& uv,
                     const Vec3& euler = Vec3(0));
  // Upright along y before the turn.
  MeshKit& cylinder(const Vec3& center, float radius, float height, const Color& color,
                    int segments = 8, const Vec3& euler = Vec3(0));
  MeshKit& sphere(const Vec3& center, float radius, const Color& color, int segments = 8,
                  int rings = 5, const Vec3& scale = Vec3(1));
  // A flat quad lying in the x-z plane, facing up.
  MeshKit& flat(const Vec3& center, float width, float depth, const Color& color);
  // Another kit's shapes, moved and turned.
  MeshKit& add(const MeshKit& other, const Vec3& offset, const Vec3& euler = Vec3(0));

  bool empty() const { return parts_.empty(); }
  std::size_t size() const { return parts_.size(); }
  platform::MeshPtr build() const;

 private:
  std::vector<platform::MeshPart> parts_;
};

// Placement matrix: translate, then turn by Euler degrees, then scale.
platform::Mat4 placement(const Vec3& position, const Vec3& euler = Vec3(0),
                         const Vec3& scale = Vec3(1));

// Colour helpers for palettes.
Color rgb(int r, int g, int b);
Color shade(const Color& c, float factor);
Color mix(const Color& a, const Color& b, float t);

}  // namespace assets
