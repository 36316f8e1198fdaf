#include "platform/gl/world_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <optional>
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
  // The lookup is dereferenced unchecked, so gather passes only materials that knownShader has
  // accepted.
  const ShaderProgramId p = *programForShader(m.shader(), instanced);
  return GpuCache::readsAsWhite(m.mainTexture()) ? withoutPicture(p) : p;
}

}  // namespace

Color WorldRenderer::clearColour(RenderSystem& scene) {
  const Camera* c = scene.mainCamera();
  return c ? c->clearColor : Color{0, 0, 0, 1};
}

void WorldRenderer::release() { sky_.release(); }

void WorldRenderer::draw(RenderSystem& scene, WindowSize viewport,
                         std::span<const std::array<float, 4>> covers, bool sky, DrawStats& stats) {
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

  limitToOpen(viewport, covers);
  gather(scene, viewport, stats);
  if (limited_ && within_.empty()) {
    glBindVertexArray(0);
    return;
  }
  const bool withSky = sky && camera->clear == CameraClear::Sky && scene.skyMaterial();
  if (withSky) {
    skyBounds_.reset(viewport);
    for (const auto& c : covers) skyBounds_.coverRect(c[0], c[1], c[2], c[3]);
    coverWithWorld(viewport);
  }
  drawOpaque(stats);
  if (withSky) drawSky(scene, stats);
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

namespace {

// The world is drawn rectangle by rectangle when what the interface leaves open is at most this
// share of the screen: below it, the pixels spared outweigh the objects drawn more than once.
constexpr double kMostOpenShare = 0.6;

bool meets(const std::array<float, 4>& box, const ScissorRect& r) {
  return box[0] < static_cast<float>(r.x + r.width) && box[2] > static_cast<float>(r.x) &&
         box[1] < static_cast<float>(r.y + r.height) && box[3] > static_cast<float>(r.y);
}

void unite(std::array<float, 4>& into, const std::array<float, 4>& box) {
  into = {std::min(into[0], box[0]), std::min(into[1], box[1]), std::max(into[2], box[2]),
          std::max(into[3], box[3])};
}

}  // namespace

void WorldRenderer::limitToOpen(WindowSize viewport, std::span<const std::array<float, 4>> covers) {
  limited_ = false;
  within_.clear();
  if (covers.empty()) return;
  openBounds_.reset(viewport);
  for (const auto& c : covers) openBounds_.coverRect(c[0], c[1], c[2], c[3]);
  std::vector<ScissorRect> rects = openBounds_.openRects();
  double open = 0;
  for (const ScissorRect& r : rects) open += static_cast<double>(r.width) * r.height;
  if (open > kMostOpenShare * viewport.width * viewport.height) return;
  limited_ = true;
  within_ = std::move(rects);
}

template <class Fn>
void WorldRenderer::eachOpenRect(Fn&& draw) {
  if (!limited_) {
    draw(nullptr);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  for (const ScissorRect& r : within_) {
    glScissor(r.x, r.y, r.width, r.height);
    draw(&r);
  }
  glDisable(GL_SCISSOR_TEST);
}

void WorldRenderer::gather(RenderSystem& scene, WindowSize viewport, DrawStats& stats) {
  opaque_.clear();
  transparent_.clear();
  instances_.clear();
  std::vector<MeshRenderer*> drawables = scene.drawables();
  for (const MeshRenderer* r : drawables)
    if (isWorldShader(*r->material())) frame_.look.learnFrom(*r->material());

  const ViewVolume volume(frame_.projection);
  const Vec2 bend = frame_.look.bend ? Vec2(*frame_.look.bend) : Vec2{0};
  const float dist = frame_.look.dist.value_or(0);
  const auto width = static_cast<float>(viewport.width);
  const auto height = static_cast<float>(viewport.height);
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
    std::array<float, 4> screen{0, 0, width, height};
    if (limited_)
      screen =
          screenBox(frame_.projection, sphere.centre, sphere.radius, width, height, bend, dist);
    if (isInstanced(program)) {
      auto [it, added] = groups.try_emplace({r->mesh().get(), &m}, instances_.size());
      if (added) instances_.push_back({program, &m, &r->mesh(), {}, screen});
      instances_[it->second].models.push_back(model);
      unite(instances_[it->second].screen, screen);
      continue;
    }
    Item item{program, &m, &r->mesh(), model, -sphere.centre.z, 0, screen};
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

namespace {

// A face this big (square metres, the mesh's own units) may fill cells of the screen; the
// smaller ones are left to the depth test. At most this many are projected a frame.
constexpr float kBigTriangle = 0.5f;
constexpr std::size_t kMostBigFaces = 4096;

}  // namespace

namespace {

// Whether the triangles (a, b, c) and (a, c, d) lie in one plane and make a convex quad a, b, c, d.
bool flatConvexQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  const Vec3 n = glm::cross(b - a, c - a);
  const Vec3 m = glm::cross(c - a, d - a);
  const float nn = glm::length(n), mm = glm::length(m);
  if (!(nn > 0) || !(mm > 0) || glm::dot(n, m) < 0.9999f * nn * mm) return false;
  const Vec3 corners[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) {
    const Vec3 turn =
        glm::cross(corners[(i + 1) % 4] - corners[i], corners[(i + 2) % 4] - corners[(i + 1) % 4]);
    if (glm::dot(turn, n) <= 0) return false;
  }
  return true;
}

}  // namespace

const std::vector<WorldRenderer::Face>& WorldRenderer::bigFaces(const MeshPtr& mesh) {
  Big& b = big_[mesh.get()];
  if (b.mesh.lock() == mesh && b.version == mesh->version()) return b.faces;
  b = Big{mesh, mesh->version(), {}};
  if (!mesh->valid()) return b.faces;
  const auto& p = mesh->positions;
  const auto& ix = mesh->indices;
  auto area = [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
    return glm::length(glm::cross(p[j] - p[i], p[k] - p[i])) * 0.5f;
  };
  // The quad the triangle at `t` makes with the next one, which runs one of its edges the other
  // way round, if the two lie flat and convex.
  auto quadAt = [&](std::size_t t) -> std::optional<Face> {
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t from = ix[t + k], to = ix[t + (k + 1) % 3], third = ix[t + (k + 2) % 3];
      for (std::size_t j = 0; j < 3; ++j) {
        if (ix[t + 3 + j] != to || ix[t + 3 + (j + 1) % 3] != from) continue;
        const std::uint32_t other = ix[t + 3 + (j + 2) % 3];
        if (!flatConvexQuad(p[to], p[third], p[from], p[other])) return std::nullopt;
        return Face{{to, third, from, other}, 4};
      }
    }
    return std::nullopt;
  };
  for (std::size_t t = 0; t + 2 < ix.size();) {
    if (t + 5 < ix.size()) {
      if (const auto quad = quadAt(t)) {
        const auto& c = quad->corners;
        if (area(c[0], c[1], c[2]) + area(c[0], c[2], c[3]) >= kBigTriangle)
          b.faces.push_back(*quad);
        t += 6;
        continue;
      }
    }
    if (area(ix[t], ix[t + 1], ix[t + 2]) >= kBigTriangle)
      b.faces.push_back({{ix[t], ix[t + 1], ix[t + 2], 0}, 3});
    t += 3;
  }
  return b.faces;
}

namespace {

// The part of a polygon (clip space) on the inside of the plane `side` * z <= w: the near plane
// for -1, the far one for 1, as the GPU clips it.
std::size_t clipToPlane(const Vec4* in, std::size_t n, float side, Vec4* out) {
  std::size_t m = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec4 p = in[i], q = in[(i + 1) % n];
    const float dp = p.w - side * p.z, dq = q.w - side * q.z;  // >= 0 inside
    if (dp >= 0) out[m++] = p;
    if ((dp >= 0) != (dq >= 0)) out[m++] = p + (q - p) * (dp / (dp - dq));
  }
  return m;
}

}  // namespace

// The world's big triangles as the world shader places them (bent in view space, projected, cut
// at the near and far planes), in window pixels.
void WorldRenderer::coverWithWorld(WindowSize viewport) {
  // Meshes gone since the last frame take their entries with them.
  if (big_.size() > 4 * opaque_.size() + 64)
    std::erase_if(big_, [](const auto& e) { return e.second.mesh.expired(); });
  const Vec2 half{static_cast<float>(viewport.width) * 0.5f,
                  static_cast<float>(viewport.height) * 0.5f};
  std::size_t budget = kMostBigFaces;
  for (const Item& item : opaque_) {
    const std::vector<Face>& faces = bigFaces(*item.mesh);
    if (faces.empty() || faces.size() > budget) continue;
    budget -= faces.size();
    const Material& m = *item.material;
    const Vec4 bend = m.hasVector("_QOffset") ? m.getVector("_QOffset") : Vec4{0};
    const float dist = m.hasFloat("_Dist") ? m.getFloat("_Dist") : 0;
    const Mat4 modelView = frame_.view * item.model;
    const auto& positions = (*item.mesh)->positions;
    for (const Face& face : faces) {
      Vec4 clip[4], nearCut[5], bothCut[SkyBounds::kMostCorners];
      for (std::size_t k = 0; k < face.count; ++k) {
        Vec4 eye = modelView * Vec4(positions[face.corners[k]], 1);
        const float f = dist > 0 ? -eye.z / dist : 0;
        eye.x += bend.x * (f * f);
        eye.y += bend.y * (f * f);
        clip[k] = frame_.projection * eye;
      }
      const std::size_t n =
          clipToPlane(nearCut, clipToPlane(clip, face.count, -1, nearCut), 1, bothCut);
      Vec2 window[SkyBounds::kMostCorners];
      for (std::size_t k = 0; k < n; ++k)
        window[k] = (Vec2(bothCut[k].x, bothCut[k].y) / bothCut[k].w + Vec2(1)) * half;
      skyBounds_.coverPolygon({window, n});
    }
  }
}

// Near to far within each program and material, so that the nearest surface of a pixel comes
// first and the depth test spares the shading of what lies behind it; the groups in the order
// of their nearest member, so each program and material is still bound once. Ties keep the
// scene's order.
void WorldRenderer::sortFrontToBack(std::vector<Item>& items) {
  // With material A at depths 5 and 30 and B at 10, the groups get 5 and 10, and the order is A5,
  // A30, B10: A's far item stays with its group.
  std::map<std::pair<ShaderProgramId, const Material*>, float> nearest;
  for (const Item& i : items) {
    auto [it, added] = nearest.try_emplace({i.program, i.material}, i.depth);
    if (!added) it->second = std::min(it->second, i.depth);
  }
  for (Item& i : items) i.groupDepth = nearest[{i.program, i.material}];
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.program != b.program || a.material != b.material) {
      if (a.groupDepth != b.groupDepth) return a.groupDepth < b.groupDepth;
      // Two groups with the same nearest depth still need a fixed order, or their items could mix
      // and the comparison would not be consistent.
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
    // The new program has not received this material's values, so bindMaterial must not skip it.
    // The two locations below belong to this program alone.
    frame_.material = nullptr;
    frame_.modelAt = p.uniform("uModel");
    frame_.normalAt = p.uniform("uNormalMatrix");
  }
  // Uniform values stay with their program, so coming back to one later in the frame needs no
  // second upload.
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

// Call use() with the same id first: the uniform calls below act on the current program.
void WorldRenderer::bindMaterial(ShaderProgramId id, const Material& m) {
  if (frame_.material == &m) return;
  frame_.material = &m;
  const GlProgram& p = programs_[id];
  GLint unit = 0;
  for (const ParamValue& v : materialValues(id, m, frame_.look)) {
    const GLint at = p.uniform(v.name);
    // A value the program does not use is passed over before it can take a texture unit, so units
    // run from 0 without gaps.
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
        // The sky is the exception because its shader wraps the longitude itself and would show a
        // seam with mip levels.
        glBindTexture(GL_TEXTURE_2D, cache_.texture(v.texture, id != ShaderProgramId::Sky));
        glUniform1i(at, unit);
        ++unit;
        break;
    }
  }
}

void WorldRenderer::setModel(const Mat4& model) {
  glUniformMatrix4fv(frame_.modelAt, 1, GL_FALSE, glm::value_ptr(model));
  // Programs without normals skip the inverse. The inverse transpose keeps normals upright to
  // their surface under uneven scale: stretching x by 2 halves a normal's x.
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
  // The instances' buffer is filled once, before any rectangle.
  std::vector<const GpuMesh*> groups;
  for (const Instances& group : instances_)
    groups.push_back(cache_.instanced(*group.mesh, group.models.data(), group.models.size()));
  eachOpenRect([&](const ScissorRect* rect) {
    for (const Item& item : opaque_) {
      if (rect && !meets(item.screen, *rect)) continue;
      const GpuMesh* mesh = cache_.mesh(*item.mesh);
      if (!mesh) continue;
      use(item.program);
      bindMaterial(item.program, *item.material);
      setModel(item.model);
      drawMesh(*mesh, stats);
    }
    for (std::size_t g = 0; g < instances_.size(); ++g) {
      const Instances& group = instances_[g];
      const GpuMesh* mesh = groups[g];
      if (!mesh || (rect && !meets(group.screen, *rect))) continue;
      use(group.program);
      bindMaterial(group.program, *group.material);
      glBindVertexArray(mesh->instancedVao);
      const auto count = static_cast<GLsizei>(group.models.size());
      glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
      stats.draw(static_cast<std::int64_t>(mesh->indexCount / 3) * count);
      stats.instanced += count;
    }
  });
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
  // At the far plane behind everything drawn: only what the world left empty, and only inside
  // the rectangles round the cells that may hold some of it (the one triangle each time, so
  // every pixel's direction is the same).
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  for (const ScissorRect& r : skyBounds_.openRects()) {
    glScissor(r.x, r.y, r.width, r.height);
    stats.draw(sky_.draw());
  }
  glDisable(GL_SCISSOR_TEST);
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
  eachOpenRect([&](const ScissorRect* rect) {
    for (const Item& item : transparent_) {
      if (!isTranslucent(*item.material) || (rect && !meets(item.screen, *rect))) continue;
      const GpuMesh* mesh = cache_.mesh(*item.mesh);
      if (!mesh) continue;
      translucent = true;
      use(item.program);
      bindMaterial(item.program, *item.material);
      setModel(item.model);
      drawMesh(*mesh, stats);
    }
  });
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_FALSE);
  glDepthFunc(translucent ? GL_LEQUAL : GL_LESS);
  glEnable(GL_BLEND);
  eachOpenRect([&](const ScissorRect* rect) {
    for (const Item& item : transparent_) {
      if (rect && !meets(item.screen, *rect)) continue;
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
  });
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace platform::gl
