// The interface: batched quads of text (coverage from the glyph atlas) and images (colour
// pictures), each with an optional horizontal or radial fill.
#include "platform/gl/shader_sources.h"

namespace platform::gl {

std::string_view uiVertexBody() {
  return R"glsl(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aFill;
uniform vec2 uScreen;  // drawable size in pixels

out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vFill;

void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vFill = aFill;
}
)glsl";
}

// Radial fill starts at the top and runs clockwise, as a countdown ring does.
std::string_view uiFragmentBody() {
  return R"glsl(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vFill;
uniform sampler2D _MainTex;
uniform bool uCoverage;  // true: _MainTex is the glyph atlas, its red channel is coverage
layout(location = 0) out vec4 fragColor;

const float kTwoPi = 6.2831853;

bool filled() {
  float amount = vFill.y;
  if (vFill.x < 0.5) return true;
  if (amount <= 0.0) return false;
  if (vFill.x < 1.5) return vLocal.x <= amount;
  vec2 d = vLocal - 0.5;
  if (dot(d, d) < 1e-8) return true;  // atan(0, 0) is undefined
  float a = atan(d.x, d.y);
  if (a < 0.0) a += kTwoPi;
  return a / kTwoPi <= amount;
}

void main() {
  if (!filled()) discard;
  vec4 t = texture(_MainTex, vUv);
  fragColor = uCoverage ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)glsl";
}

}  // namespace platform::gl
