// The interface: batched quads of text (coverage from the glyph atlas), images (colour pictures)
// and plain colours; radial fills in their own form (horizontal ones are cut on the CPU).
//
// A software rasteriser runs every branch of a shader for every pixel, and pays for every
// varying, so the forms differ at compile time: TEXTURED reads the run's texture and RADIAL
// draws radial fills; the plain form interpolates a colour and nothing else.
#include "platform/gl/shader_sources.h"

namespace platform::gl {

std::string_view uiVertexBody() {
  return R"glsl(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aFill;
layout(location = 5) in float aOrder;
uniform vec2 uScreen;      // drawable size in pixels
uniform float uDepthStep;  // depth between two quads of the draw list, in clip space

#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
#ifdef RADIAL
out vec2 vLocal;
out vec2 vFill;
#endif

void main() {
  // The depth the quad's place in the draw list gives: just off the nearest, later ones nearer.
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, -1.0 + aOrder * uDepthStep, 1.0);
#ifdef TEXTURED
  vUv = aUv;
#endif
  vColor = aColor;
#ifdef RADIAL
  vLocal = aLocal;
  vFill = aFill;
#endif
}
)glsl";
}

// Radial fill starts at the top and runs clockwise, as a countdown ring does.
std::string_view uiFragmentBody() {
  return R"glsl(
#ifdef TEXTURED
in vec2 vUv;
#endif
in vec4 vColor;
#ifdef RADIAL
in vec2 vLocal;
in vec2 vFill;
#endif
#ifdef TEXTURED
uniform sampler2D _MainTex;
uniform bool uCoverage;  // true: _MainTex is the glyph atlas, its red channel is coverage
#endif
layout(location = 0) out vec4 fragColor;

#ifdef RADIAL
const float kTwoPi = 6.2831853;

bool filled() {
  float amount = vFill.y;
  if (vFill.x < 1.5) return true;  // no fill in this quad
  if (amount <= 0.0) return false;
  vec2 d = vLocal - 0.5;
  if (dot(d, d) < 1e-8) return true;  // atan(0, 0) is undefined
  float a = atan(d.x, d.y);
  if (a < 0.0) a += kTwoPi;
  return a / kTwoPi <= amount;
}
#endif

void main() {
#ifdef RADIAL
  if (!filled()) discard;
#endif
#ifdef TEXTURED
  vec4 t = texture(_MainTex, vUv);
  fragColor = uCoverage ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
#else
  fragColor = vColor;
#endif
}
)glsl";
}

}  // namespace platform::gl
