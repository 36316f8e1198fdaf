// The sky: every pixel the world left empty looks up an equirectangular picture in its own view
// direction, turned about the vertical axis by "_Rotation" degrees.
//
// It is one triangle over the whole view at the far plane, drawn after the opaque world, so the
// depth test leaves only the sky's pixels to shade. A software rasteriser pays for a triangle's
// every edge in the tiles it crosses: a mesh of two thousand of them round the camera cost more
// than the direction worked out for each pixel that shows.
#include "platform/gl/shader_sources.h"

namespace platform::gl {

std::string_view skyVertexBody() {
  return R"glsl(
uniform mat3 uViewRotation;  // world to view, the camera's turn only
uniform mat4 uProjection;
out vec3 vDirection;         // world space, not unit length

void main() {
  // Corners (-1, -1), (3, -1) and (-1, 3): the view is the triangle's lower left quarter.
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  // At depth 1, behind everything drawn.
  gl_Position = vec4(corner, 1.0, 1.0);
  // The far plane's point at this corner, seen from the camera. Across the far plane it runs
  // linearly over the screen, so its interpolation is exact at every pixel.
  vec4 far = inverse(uProjection) * vec4(corner, 1.0, 1.0);
  vDirection = transpose(uViewRotation) * (far.xyz / far.w);
}
)glsl";
}

std::string_view skyFragmentBody() {
  return R"glsl(
in vec3 vDirection;
uniform sampler2D _MainTex;
uniform vec4 _Tint;
uniform float _Rotation;  // degrees
layout(location = 0) out vec4 fragColor;

const float kPi = 3.14159265;
const float kInvTwoPi = 0.15915494;
const float kInvPi = 0.31830989;

// atan(y, x) to within 1e-5 radians (a thousandth of a texel of the picture): one division and
// an odd polynomial over 0..1, moved to its octant. A software rasteriser spends less on it than
// on the library's atan and asin, and it needs no unit direction.
float angle(float y, float x) {
  float ax = abs(x), ay = abs(y);
  float t = min(ax, ay) / max(max(ax, ay), 1e-30);
  float t2 = t * t;
  float a = t * (0.9998660 + t2 * (-0.3302995 + t2 * (0.1801410 + t2 * (-0.0851330 +
                                                                      t2 * 0.0208351))));
  a = ay > ax ? 0.5 * kPi - a : a;
  a = x < 0.0 ? kPi - a : a;
  return y < 0.0 ? -a : a;
}

void main() {
  vec3 d = vDirection;
  // Longitude 0..1 from -z round through +x; turning the sky by a turns it back by a.
  float u = angle(d.x, d.z) * kInvTwoPi + 0.5 - _Rotation / 360.0;
  // Latitude -90..90 degrees as 0..1, the elevation over the horizontal.
  float v = angle(d.y, length(d.xz)) * kInvPi + 0.5;
  // The wrap is done here, and the renderer gives the sky's picture no mip levels: the
  // longitude jumps from 1 to 0 inside a pixel quad at the seam, and derivatives there would
  // pick the smallest level as a visible line.
  fragColor = texture(_MainTex, vec2(fract(u), v)) * _Tint;
}
)glsl";
}

}  // namespace platform::gl
