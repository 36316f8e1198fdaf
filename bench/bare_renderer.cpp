/*
 * Draws one frame of the scene to the default framebuffer with a single shader program, to give a
 * plain cost to compare against. create() builds the program from the two sources below, and
 * draw() then clears, sets the uniforms that hold for the whole frame, and walks the scene's
 * drawables once. Each drawable passes a shader filter, a bounding-sphere test and a mesh lookup
 * before its own matrices and texture are set. The bend values feed both the sphere test and the
 * vertex shader, so the two must stay in agreement.
 */
#include "bare_renderer.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/material_values.h"
#include "platform/gl/shader_sources.h"
#include "platform/gl/view_culling.h"

namespace bench {

using namespace platform;
using namespace platform::gl;

namespace {

// The bend is applied in eye space, where -z is the distance ahead, and grows with its square.
// With uDist 20, a vertex 10 ahead has k = 0.5 and shifts by a quarter of uBend. A uDist of 0
// turns the bend off instead of dividing by zero.
constexpr std::string_view kVertex = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uBend;
uniform float uDist;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;

void main() {
  vec4 viewPos = uView * (uModel * vec4(aPosition, 1.0));
  float k = uDist > 0.0 ? -viewPos.z / uDist : 0.0;
  viewPos.xy += uBend * (k * k);
  gl_Position = uProjection * viewPos;
  vec3 n = normalize(uNormalMatrix * aNormal);
  vLight = uAmbient + uLightColor * max(dot(n, uLightDir), 0.0);
  vUv = aUv;
  vColor = aColor;
}
)glsl";

// Alpha is written as 1 whatever the texture holds, since draw() turns blending off.
constexpr std::string_view kFragment = R"glsl(
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;

void main() {
  vec4 albedo = texture(uTexture, vUv) * vColor;
  fragColor = vec4(albedo.rgb * vLight, 1.0);
}
)glsl";

}  // namespace

std::unique_ptr<BareRenderer> BareRenderer::create(ShaderDialect dialect, std::string& error) {
  auto program = GlProgram::build(
      {"bare", composeShader(dialect, kVertex), composeShader(dialect, kFragment)}, error);
  if (!program) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<BareRenderer>(new BareRenderer(std::move(program)));
}

void BareRenderer::draw(RenderSystem& scene, GpuCache& cache, WindowSize viewport,
                        DrawStats& stats) {
  stats = DrawStats{};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, viewport.width, viewport.height);
  const Camera* camera = scene.mainCamera();
  const Color clear = camera ? camera->clearColor : Color{0, 0, 0, 1};
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClearDepth(1);
  // glClear obeys the depth mask, so a mask left off by earlier drawing would keep the old depths.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Returning only after the clear still gives a blank frame, and keeps a zero height out of the
  // aspect ratio.
  if (!camera || viewport.width <= 0 || viewport.height <= 0) return;

  const Mat4 view = camera->viewMatrix();
  const Mat4 projection = camera->projectionMatrix(static_cast<float>(viewport.width) /
                                                   static_cast<float>(viewport.height));
  const std::vector<MeshRenderer*> drawables = scene.drawables();
  FrameLook look;
  // Bend and distance are set once for the frame, so the world materials are read before anything
  // is drawn.
  for (const MeshRenderer* r : drawables)
    if (r->material()->shader() == shaders::kWorld) look.learnFrom(*r->material());
  const Vec2 bend = look.bend ? Vec2(*look.bend) : Vec2{0};
  const float dist = look.dist.value_or(0);
  RenderSettings defaults;
  const RenderSettings* s = scene.settings() ? scene.settings() : &defaults;
  const float len = glm::length(s->lightDirection);
  // Negated because the shader wants the direction towards the light; a zero vector falls back to
  // straight up.
  const Vec3 lightDir = len > 0 ? -s->lightDirection / len : Vec3{0, 1, 0};

  const GlProgram& p = *program_;
  glUseProgram(p.id());
  glUniformMatrix4fv(p.uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
  glUniformMatrix4fv(p.uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
  glUniform3fv(p.uniform("uLightDir"), 1, glm::value_ptr(lightDir));
  glUniform3f(p.uniform("uLightColor"), s->lightColor.r, s->lightColor.g, s->lightColor.b);
  glUniform3f(p.uniform("uAmbient"), s->ambient.r, s->ambient.g, s->ambient.b);
  glUniform2fv(p.uniform("uBend"), 1, glm::value_ptr(bend));
  glUniform1f(p.uniform("uDist"), dist);
  glUniform1i(p.uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  const GLint modelAt = p.uniform("uModel");
  const GLint normalAt = p.uniform("uNormalMatrix");

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  const ViewVolume volume(projection);
  bool culling = true;
  for (const MeshRenderer* r : drawables) {
    const std::string& shader = r->material()->shader();
    // The result serves only as a filter: materials without a program are skipped and not counted
    // as culled.
    if (!programForShader(shader, false)) continue;
    const Mat4& model = r->transform().worldMatrix();
    const Bounds& b = r->mesh()->bounds();
    const Sphere sphere = eyeSphere(b.min, b.max, view * model);
    if (!volume.sees(sphere.centre, sphere.radius, bend, dist)) {
      ++stats.culled;
      continue;
    }
    const GpuMesh* mesh = cache.mesh(r->mesh());
    if (!mesh) continue;
    // The game draws its blob shadows and effects two-sided, so their triangles are kept here.
    const bool solid = shader == shaders::kWorld;
    // culling mirrors the GL state set before the loop, so GL is called only when the need
    // changes.
    if (solid != culling) {
      culling = solid;
      culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    }
    glBindTexture(GL_TEXTURE_2D, cache.texture(r->material()->mainTexture()));
    glUniformMatrix4fv(modelAt, 1, GL_FALSE, glm::value_ptr(model));
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix3fv(normalAt, 1, GL_FALSE, glm::value_ptr(normal));
    glBindVertexArray(mesh->vao);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    stats.draw(mesh->indexCount / 3);
  }
  // Unbound so that a later index buffer binding cannot change the last mesh's vertex array.
  glBindVertexArray(0);
}

}  // namespace bench
