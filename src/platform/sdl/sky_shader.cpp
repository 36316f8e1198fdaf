// The sky: one full-screen triangle at the far plane, looking up an equirectangular picture in
// the direction of each pixel, turned about the vertical axis by "_Rotation" degrees.
#include "platform/sdl/shader_sources.h"

namespace platform::sdl {

// No vertex buffer: the triangle comes from gl_VertexID, so the renderer draws 3 vertices with
// an empty vertex array bound.
std::string_view skyVertexBody() {
  return R"glsl(
out vec2 vNdc;

void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  // z = w puts the sky at depth 1, so drawn after the world it only fills what is left.
  gl_Position = vec4(p, 1.0, 1.0);
}
)glsl";
}

std::string_view skyFragmentBody() {
  return R"glsl(
in vec2 vNdc;
uniform mat4 uInvProjection;
uniform mat3 uCameraRotation;  // view to world
uniform sampler2D _MainTex;
uniform vec4 _Tint;
uniform float _Rotation;       // degrees
layout(location = 0) out vec4 fragColor;

const float kPi = 3.14159265;

void main() {
  vec4 v = uInvProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(uCameraRotation * (v.xyz / v.w));
  float a = radians(_Rotation);
  float c = cos(a);
  float s = sin(a);
  dir = vec3(c * dir.x - s * dir.z, dir.y, s * dir.x + c * dir.z);
  vec2 uv = vec2(atan(dir.x, dir.z) / (2.0 * kPi) + 0.5, asin(clamp(dir.y, -1.0, 1.0)) / kPi + 0.5);
  // Level 0 only: the longitude wraps inside a pixel quad at the seam, and derivatives there
  // would pick the smallest mip level as a visible line.
  fragColor = textureLod(_MainTex, uv, 0.0) * _Tint;
}
)glsl";
}

}  // namespace platform::sdl
