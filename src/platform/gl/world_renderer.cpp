#include "platform/gl/world_renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <tuple>

#include "platform/gl/view_culling.h"

namespace platform::gl {

namespace {

bool isTransparent(ShaderProgramId p) {
  return p == ShaderProgramId::Shadow || p == ShaderProgramId::Effect;
}

bool isWorldShader(const Material& m) { return m.shader() == shaders::kWorld; }
bool isTranslucent(const Material& m) { return m.shader() == shaders::kTranslucent; }

bool isInstanced(ShaderProgramId p) {
  return p == ShaderProgramId::WorldInstanced || p == ShaderProgramId::WorldPlainInstanced;
}

// The program a renderer draws with this frame: its material's, in the plain form when the
// material has no picture to show.
ShaderProgramId programFor(const Material& m, bool instanced) {
  const ShaderProgramId p = *programForShader(m.shader(), instanced);
  return GpuCache::readsAsWhite(m.mainTexture()) ? withoutPicture(p) : p;
}

}  // namespace

Color WorldRenderer::clearColour(RenderSystem& scene) {
  const Camera* c = scene.mainCamera();
  return c ? c->clearColor : Color{0, 0, 0, 1};
}

void WorldRenderer::release() { sky_.release(); }

void WorldRenderer::draw(RenderSystem& scene, WindowSize viewport, DrawStats& stats) {
  Camera* camera = scene.mainCamera();
  if (!camera || viewport.width <= 0 || viewport.height <= 0) return;
  frame_ = Frame{};
  frame_.view = scene.drawView(*camera);
  const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
  frame_.projection = camera->projectionMatrix(aspect);
  RenderSettings defaults;
  const RenderSettings* s = scene.settings();
  if (!s) s = &defaults;
  // The settings name the way the light travels; the shaders want the way towards it.
  const float len = glm::length(s->lightDirection);
  frame_.lightDir = len > 0 ? -s->lightDirection / len : Vec3{0, 1, 0};
  frame_.lightColour = {s->lightColor.r, s->lightColor.g, s->lightColor.b};
  frame_.ambient = {s->ambient.r, s->ambient.g, s->ambient.b};
  frame_.fogRange = {s->fogStart, s->fogEnd};

  gather(scene, stats);
  drawOpaque(stats);
  if (camera->clear == CameraClear::Sky) drawSky(scene, stats);
  drawTransparent(stats);
  glBindVertexArray(0);
}

bool WorldRenderer::knownShader(const Material& m) {
  if (programForShader(m.shader(), false)) return true;
  // One line per unknown shader name, not one per frame.
  if (unknownShaders_.insert(m.shader()).second)
    log_.write("renderer: no program for shader \"" + m.shader() + "\"; its objects are not drawn");
  return false;
}

void WorldRenderer::gather(RenderSystem& scene, DrawStats& stats) {
  opaque_.clear();
  transparent_.clear();
  instances_.clear();
  std::vector<MeshRenderer*> drawables = scene.drawables();
  for (const MeshRenderer* r : drawables)
    if (isWorldShader(*r->material())) frame_.look.learnFrom(*r->material());

  const ViewVolume volume(frame_.projection);
  const Vec2 bend = frame_.look.bend ? Vec2(*frame_.look.bend) : Vec2{0};
  const float dist = frame_.look.dist.value_or(0);
  std::map<std::pair<const Mesh*, const Material*>, std::size_t> groups;
  for (const MeshRenderer* r : drawables) {
    const Material& m = *r->material();
    if (!knownShader(m)) continue;
    const ShaderProgramId program = programFor(m, r->instanced() && !isTranslucent(m));
    const Mat4 model = scene.drawMatrix(*r);
    const Bounds& b = r->mesh()->bounds();
    const Sphere sphere = eyeSphere(b.min, b.max, frame_.view * model);
    if (!volume.sees(sphere.centre, sphere.radius, bend, dist)) {
      ++stats.culled;
      continue;
    }
    if (isInstanced(program)) {
      auto [it, added] = groups.try_emplace({r->mesh().get(), &m}, instances_.size());
      if (added) instances_.push_back({program, &m, &r->mesh(), {}});
      instances_[it->second].models.push_back(model);
      continue;
    }
    Item item{program, &m, &r->mesh(), model, -sphere.centre.z};
    (isTransparent(program) || isTranslucent(m) ? transparent_ : opaque_).push_back(item);
  }
  sortFrontToBack(opaque_);
  // Queue order first, then far to near so nearer glows and shadows lie on top.
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    return a.depth > b.depth;
  });
}

// Near to far within each program and material, so that the nearest surface of a pixel comes
// first and the depth test spares the shading of what lies behind it; the groups in the order
// of their nearest member, so each program and material is still bound once. Ties keep the
// scene's order.
void WorldRenderer::sortFrontToBack(std::vector<Item>& items) {
  std::map<std::pair<ShaderProgramId, const Material*>, float> nearest;
  for (const Item& i : items) {
    auto [it, added] = nearest.try_emplace({i.program, i.material}, i.depth);
    if (!added) it->second = std::min(it->second, i.depth);
  }
  for (Item& i : items) i.groupDepth = nearest[{i.program, i.material}];
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.program != b.program || a.material != b.material) {
      if (a.groupDepth != b.groupDepth) return a.groupDepth < b.groupDepth;
      return std::tie(a.program, a.material) < std::tie(b.program, b.material);
    }
    return a.depth < b.depth;
  });
}

void WorldRenderer::use(ShaderProgramId id) {
  const GlProgram& p = programs_[id];
  if (frame_.program != &p) {
    glUseProgram(p.id());
    frame_.program = &p;
    frame_.material = nullptr;
    frame_.modelAt = p.uniform("uModel");
    frame_.normalAt = p.uniform("uNormalMatrix");
  }
  auto& prepared = frame_.prepared[static_cast<std::size_t>(id)];
  if (prepared) return;
  prepared = true;
  glUniformMatrix4fv(p.uniform("uView"), 1, GL_FALSE, glm::value_ptr(frame_.view));
  glUniformMatrix4fv(p.uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(frame_.projection));
  glUniform3fv(p.uniform("uLightDir"), 1, glm::value_ptr(frame_.lightDir));
  glUniform3fv(p.uniform("uLightColor"), 1, glm::value_ptr(frame_.lightColour));
  glUniform3fv(p.uniform("uAmbient"), 1, glm::value_ptr(frame_.ambient));
  glUniform2fv(p.uniform("uFogRange"), 1, glm::value_ptr(frame_.fogRange));
}

void WorldRenderer::bindMaterial(ShaderProgramId id, const Material& m) {
  if (frame_.material == &m) return;
  frame_.material = &m;
  const GlProgram& p = programs_[id];
  GLint unit = 0;
  for (const ParamValue& v : materialValues(id, m, frame_.look)) {
    const GLint at = p.uniform(v.name);
    if (at < 0) continue;
    switch (v.kind) {
      case ParamKind::Float:
        glUniform1f(at, v.value.x);
        break;
      case ParamKind::Vector:
      case ParamKind::Color:
        glUniform4fv(at, 1, glm::value_ptr(v.value));
        break;
      case ParamKind::Texture:
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, cache_.texture(v.texture, id != ShaderProgramId::Sky));
        glUniform1i(at, unit);
        ++unit;
        break;
    }
  }
}

void WorldRenderer::setModel(const Mat4& model) {
  glUniformMatrix4fv(frame_.modelAt, 1, GL_FALSE, glm::value_ptr(model));
  if (frame_.normalAt >= 0) {
    const glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix3fv(frame_.normalAt, 1, GL_FALSE, glm::value_ptr(n));
  }
}

void WorldRenderer::drawMesh(const GpuMesh& mesh, DrawStats& stats) {
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  stats.draw(mesh.indexCount / 3);
}

void WorldRenderer::drawOpaque(DrawStats& stats) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Our front faces run clockwise on screen (the camera's view mirrors z).
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  for (const Item& item : opaque_) {
    const GpuMesh* mesh = cache_.mesh(*item.mesh);
    if (!mesh) continue;
    use(item.program);
    bindMaterial(item.program, *item.material);
    setModel(item.model);
    drawMesh(*mesh, stats);
  }
  for (const Instances& group : instances_) {
    const GpuMesh* mesh = cache_.instanced(*group.mesh, group.models.data(), group.models.size());
    if (!mesh) continue;
    use(group.program);
    bindMaterial(group.program, *group.material);
    glBindVertexArray(mesh->instancedVao);
    const auto count = static_cast<GLsizei>(group.models.size());
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    stats.draw(static_cast<std::int64_t>(mesh->indexCount / 3) * count);
    stats.instanced += count;
  }
}

void WorldRenderer::drawSky(RenderSystem& scene, DrawStats& stats) {
  MaterialPtr sky = scene.skyMaterial();
  if (!sky) return;
  const GlProgram& p = programs_[ShaderProgramId::Sky];
  glUseProgram(p.id());
  frame_.program = &p;
  frame_.material = nullptr;
  frame_.modelAt = frame_.normalAt = -1;  // the sky has no model matrix
  const glm::mat3 viewRotation = glm::mat3(frame_.view);
  glUniformMatrix3fv(p.uniform("uViewRotation"), 1, GL_FALSE, glm::value_ptr(viewRotation));
  glUniformMatrix4fv(p.uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(frame_.projection));
  bindMaterial(ShaderProgramId::Sky, *sky);
  // At the far plane behind everything drawn: only what the world left empty.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  stats.draw(sky_.draw());
  glDepthFunc(GL_LESS);
}

void WorldRenderer::drawTransparent(DrawStats& stats) {
  if (transparent_.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // See-through bodies lay their depth first, so each shows only its nearest surface: one pane
  // of glass, not every face behind it.
  bool translucent = false;
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_TRUE);
  for (const Item& item : transparent_) {
    if (!isTranslucent(*item.material)) continue;
    const GpuMesh* mesh = cache_.mesh(*item.mesh);
    if (!mesh) continue;
    translucent = true;
    use(item.program);
    bindMaterial(item.program, *item.material);
    setModel(item.model);
    drawMesh(*mesh, stats);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_FALSE);
  glDepthFunc(translucent ? GL_LEQUAL : GL_LESS);
  glEnable(GL_BLEND);
  for (const Item& item : transparent_) {
    const GpuMesh* mesh = cache_.mesh(*item.mesh);
    if (!mesh) continue;
    const bool shadow = item.program == ShaderProgramId::Shadow;
    if (isTranslucent(*item.material)) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDisable(GL_POLYGON_OFFSET_FILL);
    } else if (shadow) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // A blob lies on the floor it darkens; the offset keeps it from flickering through.
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1, -1);
    } else {
      glBlendFunc(GL_ONE, GL_ONE);
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    use(item.program);
    bindMaterial(item.program, *item.material);
    setModel(item.model);
    drawMesh(*mesh, stats);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace platform::gl
