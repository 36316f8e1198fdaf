// The world's materials: lit blocks, blob shadows and additive effects share one vertex stage, so
// all three bend and fog alike and a shadow stays on the track it lies on.
#include "platform/gl/shader_sources.h"

namespace platform::gl {

std::string_view worldVertexBody() {
  return R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef INSTANCED
layout(location = 4) in mat4 aModel;
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uLightDir;    // towards the light, world space, unit length
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFogRange;    // view depth where the fog starts and where it is full
uniform vec4 _QOffset;     // bend at depth _Dist, view space
uniform float _Dist;
uniform vec4 _Color;       // fog colour; its alpha is the fog's full strength

out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
out float vFog;

// The world curves away from the camera: the offset grows with the square of the depth, so
// near things stay put. A distance of 0 or less means no bend (and no division by it).
vec4 bend(vec4 viewPos) {
  float depth = -viewPos.z;
  float k = _Dist > 0.0 ? depth / _Dist : 0.0;
  viewPos.xy += _QOffset.xy * (k * k);
  return viewPos;
}

float fogAmount(float depth) {
  float span = max(uFogRange.y - uFogRange.x, 1e-4);
  return clamp((depth - uFogRange.x) / span, 0.0, 1.0) * clamp(_Color.a, 0.0, 1.0);
}

void main() {
#ifdef INSTANCED
  mat4 model = aModel;
  mat3 normalMatrix = mat3(aModel);
#else
  mat4 model = uModel;
  mat3 normalMatrix = uNormalMatrix;
#endif
  vec4 viewPos = uView * (model * vec4(aPosition, 1.0));
  gl_Position = uProjection * bend(viewPos);

  vec3 n = normalMatrix * aNormal;
  float len = length(n);
  n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
  vLight = uAmbient + uLightColor * max(dot(n, uLightDir), 0.0);
  vUv = aUv;
  vColor = aColor;
  vFog = fogAmount(-viewPos.z);
}
)glsl";
}

std::string_view worldFragmentBody() {
  return R"glsl(
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;
uniform sampler2D _MainTex;
uniform vec4 _Tint;
uniform vec4 _Color;
layout(location = 0) out vec4 fragColor;

void main() {
  vec4 albedo = texture(_MainTex, vUv) * vColor * _Tint;
  vec3 lit = albedo.rgb * vLight;
  fragColor = vec4(mix(lit, _Color.rgb, vFog), albedo.a);
}
)glsl";
}

std::string_view shadowFragmentBody() {
  return R"glsl(
in vec2 vUv;
in float vFog;
uniform vec4 _Tint;  // alpha is the darkness at the centre
layout(location = 0) out vec4 fragColor;

void main() {
  float r = length(vUv * 2.0 - 1.0);
  float blob = 1.0 - smoothstep(0.35, 1.0, r);
  fragColor = vec4(_Tint.rgb, _Tint.a * blob * (1.0 - vFog));
}
)glsl";
}

// Drawn with blend ONE, ONE: the output is already weighted by its alpha, and fog fades it out
// instead of tinting it (adding fog colour would brighten the distance).
std::string_view effectFragmentBody() {
  return R"glsl(
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D _MainTex;
uniform vec4 _Tint;
layout(location = 0) out vec4 fragColor;

void main() {
  vec4 c = texture(_MainTex, vUv) * vColor * _Tint;
  fragColor = vec4(c.rgb * c.a * (1.0 - vFog), 1.0);
}
)glsl";
}

}  // namespace platform::gl
