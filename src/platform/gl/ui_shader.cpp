// The interface: batched quads of text (coverage from the glyph atlas), images (colour
// pictures) and plain colours, each with an optional horizontal or radial fill.
#include "platform/gl/shader_sources.h"

namespace platform::gl {

std::string_view uiVertexBody() {
  return R"glsl(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aFill;
layout(location = 5) in float aSource;
uniform vec2 uScreen;  // drawable size in pixels

out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vFill;
flat out float vSource;

void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vFill = aFill;
  vSource = aSource;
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
flat in float vSource;
uniform sampler2D _MainTex;  // the run's picture
uniform sampler2D uGlyphs;   // the run's glyph atlas: its red channel is coverage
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
  if (vSource < 0.5)
    fragColor = vColor;
  else if (vSource < 1.5)
    fragColor = texture(_MainTex, vUv) * vColor;
  else
    fragColor = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
}
)glsl";
}

}  // namespace platform::gl
