// The world's materials: lit blocks, blob shadows and additive effects share one vertex stage, so
// all three bend and fog alike and a shadow stays on the track it lies on.
//
// Blocks (BLOCK) are lit and fogged a vertex, not a pixel. Most faces are flat, so light and
// colour are the same at each corner of a triangle, and the fog's mix is linear in the fog
// amount: the interpolated result is the one each pixel would have worked out. On rounded meshes
// the light varies across a triangle and the two differ by a second-order term, under one level
// in 255 in the game's pictures. A software rasteriser pays for every varying and every operation
// a pixel; this takes a textured block to a texture read and one multiply-add, and a plain one
// to an addition. A block's tint is one colour for the whole draw, so it goes on the vertex colour
// too. Only textured blocks read their picture (TEXTURED).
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
#ifdef BLOCK
uniform vec4 _Tint;
// rgb: colour x light x what the fog leaves; a: the colour's alpha
out vec4 vShade;
out vec3 vFogAdd;  // the fog colour x its amount, added after the picture's read
#ifdef TEXTURED
out vec2 vUv;
#endif
#else
out vec2 vUv;
out vec4 vColor;
out float vFog;
#endif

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

  float fog = fogAmount(-viewPos.z);
#ifdef BLOCK
  vec3 n = normalMatrix * aNormal;
  float len = length(n);
  n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
  vec3 light = uAmbient + uLightColor * max(dot(n, uLightDir), 0.0);
  vec4 colour = aColor * _Tint;
  vec3 lit = colour.rgb * light;
  vShade = vec4(lit * (1.0 - fog), colour.a);
  vFogAdd = _Color.rgb * fog;
#ifdef TEXTURED
  vUv = aUv;
#endif
#else
  vUv = aUv;
  vColor = aColor;
  vFog = fog;
#endif
}
)glsl";
}

std::string_view worldFragmentBody() {
  return R"glsl(
in vec4 vShade;
in vec3 vFogAdd;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D _MainTex;
#endif
layout(location = 0) out vec4 fragColor;

void main() {
#ifdef TEXTURED
  vec4 t = texture(_MainTex, vUv);
  fragColor = vec4(t.rgb * vShade.rgb + vFogAdd, t.a * vShade.a);
#else
  // What the textured form gives over a white texel, to the bit: 1 x shade + fog.
  fragColor = vec4(vShade.rgb + vFogAdd, vShade.a);
#endif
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
