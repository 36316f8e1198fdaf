// The sky: a dome of directions round the camera, drawn at the far plane, looking up an
// equirectangular picture, turned about the vertical axis by "_Rotation" degrees.
//
// The picture's coordinates come with the dome's vertices (see sky_dome.h), so a pixel costs
// one texture read: a software rasteriser spends most of a frame on the sky when every pixel
// works out its own longitude and latitude.
#include "platform/gl/shader_sources.h"

namespace platform::gl {

std::string_view skyVertexBody() {
  return R"glsl(
layout(location = 0) in vec3 aDirection;  // world space, unit length
layout(location = 1) in vec2 aUv;         // longitude 0..1 from -z round through +x, latitude
uniform mat3 uViewRotation;               // world to view, the camera's turn only
uniform mat4 uProjection;
uniform float _Rotation;                  // degrees
out vec2 vUv;

void main() {
  vec4 p = uProjection * vec4(uViewRotation * aDirection, 1.0);
  // z = w puts the dome at depth 1, so drawn after the world it only fills what is left.
  gl_Position = p.xyww;
  // Turning the sky by a turns every direction's longitude back by a.
  vUv = vec2(aUv.x - _Rotation / 360.0, aUv.y);
}
)glsl";
}

std::string_view skyFragmentBody() {
  return R"glsl(
in vec2 vUv;
uniform sampler2D _MainTex;
uniform vec4 _Tint;
layout(location = 0) out vec4 fragColor;

void main() {
  // The wrap is done here, and the renderer gives the sky's picture no mip levels: the
  // longitude jumps from 1 to 0 inside a pixel quad at the seam, and derivatives there would
  // pick the smallest level as a visible line. (A plain read of one level is also the
  // cheapest a software rasteriser has.)
  fragColor = texture(_MainTex, vec2(fract(vUv.x), vUv.y)) * _Tint;
}
)glsl";
}

}  // namespace platform::gl
