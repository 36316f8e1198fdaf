/*
 * Builds and merges triangle meshes, stores texture pixels and named material parameters, and
 * works out which renderers, camera and settings are in use and with which matrices to draw them.
 * The builders fill a mesh through shared vertex and triangle helpers, then call changed() to set
 * its bounds and version. Components join RenderSystem's lists on attach and leave on detach. With
 * interpolation on, beginStep() saves where each renderer and camera stands, stamped with the
 * engine's frame number. drawMatrix() and drawView() blend from that saved placement only while
 * the stamp equals the current frame number, so beginStep() must run before the step moves
 * anything.
 */
#include "platform/systems/render.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <numbers>

namespace platform {

namespace {

// Appends a triangle whose front side faces `outward`, whatever order the corners came in.
void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
  // The corners must already be in the mesh. For (0,0,0), (1,0,0), (0,1,0) the cross product is
  // (0,0,1); with outward (0,0,-1) the dot is -1, so b and c swap. Only the sign counts, so
  // outward need not be unit length.
  const Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  if (glm::dot(n, outward) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Writes all four streams together, which keeps their lengths equal as valid() demands, and
// returns the new vertex's index.
std::uint32_t addVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv, const Color& c) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  m.colors.push_back(c);
  return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Rounds to nearest after clamping: 0.5 becomes 127.5 and is stored as 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// Searches by string_view without building a std::string, which the maps' std::less<> comparison
// allows. The result is a copy, so later writes to the map do not reach it.
template <class Map, class T>
T lookup(const Map& map, std::string_view name, T missing) {
  auto it = map.find(name);
  return it == map.end() ? missing : it->second;
}

// A key string is built only for a new name; overwriting a parameter reuses the entry's key.
template <class Map, class T>
void store(Map& map, std::string_view name, T value) {
  auto it = map.find(name);
  if (it == map.end())
    map.emplace(std::string(name), std::move(value));
  else
    it->second = std::move(value);
}

// Sweeps out handles whose object is gone along with the one asked for.
template <class T>
void forget(std::vector<Handle<T>>& list, const T& item) {
  std::erase_if(list, [&](const Handle<T>& h) { return !h || h.get() == &item; });
}

// Adds an item at most once and at the end, so the list keeps joining order; mainCamera() and
// settings() pick their first live entry by that order.
template <class T>
void remember(std::vector<Handle<T>>& list, T& item) {
  std::erase_if(list, [](const Handle<T>& h) { return !h; });
  for (const auto& h : list)
    if (h.get() == &item) return;
  list.emplace_back(&item);
}

}  // namespace

// --- Mesh

void Mesh::changed() {
  // front() needs at least one position, so an empty mesh gets zero bounds instead.
  if (positions.empty()) {
    bounds_ = {};
  } else {
    bounds_.min = bounds_.max = positions.front();
    for (const Vec3& p : positions) {
      bounds_.min = glm::min(bounds_.min, p);
      bounds_.max = glm::max(bounds_.max, p);
    }
  }
  ++version_;
}

// With 4 positions, index 3 passes and index 4 fails. A mesh with no positions passes only if its
// other streams and its indices are empty too.
bool Mesh::valid() const {
  const std::size_t n = positions.size();
  auto fits = [n](std::size_t len) { return len == 0 || len == n; };
  if (!fits(normals.size()) || !fits(uvs.size()) || !fits(colors.size())) return false;
  if (indices.size() % 3 != 0) return false;
  return std::all_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i < n; });
}

// --- Builders

MeshPtr makeBox(const Vec3& size, const Color& color) {
  auto m = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  // Each face: its normal and the directions its uv u and v run, as seen from outside.
  struct Face {
    Vec3 n, u, v;
  };
  const Face faces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const Face& f : faces) {
    const auto base = static_cast<std::uint32_t>(m->positions.size());
    const Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vec2& c : corners) {
      // Maps uv 0..1 to -1..1 along u and v, then scales by the half size. For size (2, 4, 6), the
      // +x face's corner (0, 0) is (1, -1, -1) times (1, 2, 3), which is (1, -2, -3).
      const Vec3 p = (f.n + f.u * (c.x * 2 - 1) + f.v * (c.y * 2 - 1)) * h;
      addVertex(*m, p, f.n, c, color);
    }
    // The two triangles share the diagonal from corner 0 to corner 2.
    addTriangle(*m, base, base + 1, base + 2, f.n);
    addTriangle(*m, base, base + 2, base + 3, f.n);
  }
  m->changed();
  return m;
}

MeshPtr makeCylinder(float radius, float height, int segments, const Color& color) {
  segments = std::max(segments, 3);
  auto m = std::make_shared<Mesh>();
  const float half = height * 0.5f;
  const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);

  // Side: one extra column of vertices closes the uv seam.
  const auto side = static_cast<std::uint32_t>(m->positions.size());
  for (int i = 0; i <= segments; ++i) {
    // The modulo gives the last column the very same angle as the first, so the seam's positions
    // match exactly while u is 1 there instead of 0.
    const float a = step * static_cast<float>(i % segments);
    const Vec3 n{std::cos(a), 0, std::sin(a)};
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    addVertex(*m, {n.x * radius, -half, n.z * radius}, n, {u, 0}, color);
    addVertex(*m, {n.x * radius, half, n.z * radius}, n, {u, 1}, color);
  }
  for (int i = 0; i < segments; ++i) {
    // Each column holds a bottom vertex and then a top one, so column i starts at side + 2i: for i
    // = 2 the quad uses side + 4 to side + 7.
    const std::uint32_t b0 = side + 2 * static_cast<std::uint32_t>(i), t0 = b0 + 1, b1 = b0 + 2,
                        t1 = b0 + 3;
    // The direction at the middle of the quad, which is where its flat face points.
    const float a = step * (static_cast<float>(i) + 0.5f);
    const Vec3 out{std::cos(a), 0, std::sin(a)};
    addTriangle(*m, b0, b1, t1, out);
    addTriangle(*m, b0, t1, t0, out);
  }

  // Caps: a fan around a centre vertex, uvs laid flat.
  for (float sign : {1.0f, -1.0f}) {
    const Vec3 n{0, sign, 0};
    // Caps get their own rim vertices because their normals point along y while the side's point
    // outwards.
    const std::uint32_t centre = addVertex(*m, {0, sign * half, 0}, n, {0.5f, 0.5f}, color);
    for (int i = 0; i < segments; ++i) {
      const float a = step * static_cast<float>(i);
      addVertex(*m, {std::cos(a) * radius, sign * half, std::sin(a) * radius}, n,
                {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f}, color);
    }
    for (int i = 0; i < segments; ++i) {
      const auto a = centre + 1 + static_cast<std::uint32_t>(i);
      // Wraps the fan round to its first rim vertex: with 16 segments, i = 15 gives centre + 1. No
      // seam column is needed, since the flat uvs meet there.
      const auto b = centre + 1 + static_cast<std::uint32_t>((i + 1) % segments);
      addTriangle(*m, centre, a, b, n);
    }
  }
  m->changed();
  return m;
}

MeshPtr makeSphere(float radius, int segments, int rings, const Color& color) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  auto m = std::make_shared<Mesh>();
  const float pi = std::numbers::pi_v<float>;
  const auto columns = static_cast<std::uint32_t>(segments + 1);
  for (int j = 0; j <= rings; ++j) {
    // Rows run from the +y pole (theta 0) down to the -y pole (theta pi), so v falls from 1 to 0.
    const float theta = pi * static_cast<float>(j) / static_cast<float>(rings);
    for (int i = 0; i <= segments; ++i) {
      const float phi = 2 * pi * static_cast<float>(i % segments) / static_cast<float>(segments);
      const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                   std::sin(theta) * std::sin(phi)};
      const Vec2 uv{static_cast<float>(i) / static_cast<float>(segments),
                    1 - static_cast<float>(j) / static_cast<float>(rings)};
      addVertex(*m, n * radius, n, uv, color);
    }
  }
  for (int j = 0; j < rings; ++j) {
    for (int i = 0; i < segments; ++i) {
      // Rows lie one after another, each segments + 1 long. With 16 segments, j = 1 and i = 2 give
      // a = 19, b = 20, c = 37, d = 36.
      const std::uint32_t a =
          static_cast<std::uint32_t>(j) * columns + static_cast<std::uint32_t>(i);
      const std::uint32_t b = a + 1, c = a + columns + 1, d = a + columns;
      // The sum of the corner normals points out of the sphere even at the poles, and its length
      // does not matter to addTriangle().
      const Vec3 out = m->normals[a] + m->normals[b] + m->normals[c] + m->normals[d];
      // The rows at the poles collapse to a point: one triangle per quad there.
      if (j != 0) addTriangle(*m, a, b, c, out);
      // In the last row c and d meet at the pole, so this triangle would have no area; (a, b, c)
      // fills the gap alone.
      if (j != rings - 1) addTriangle(*m, a, c, d, out);
    }
  }
  m->changed();
  return m;
}

MeshPtr makeQuad(const Vec2& size, const Color& color) {
  auto m = std::make_shared<Mesh>();
  const Vec2 h = size * 0.5f;
  const Vec3 n{0, 0, -1};
  addVertex(*m, {-h.x, -h.y, 0}, n, {0, 0}, color);
  addVertex(*m, {h.x, -h.y, 0}, n, {1, 0}, color);
  addVertex(*m, {h.x, h.y, 0}, n, {1, 1}, color);
  addVertex(*m, {-h.x, h.y, 0}, n, {0, 1}, color);
  addTriangle(*m, 0, 1, 2, n);
  addTriangle(*m, 0, 2, 3, n);
  m->changed();
  return m;
}

// Works in two passes: the first counts sizes and finds which streams are needed, the second
// copies. Parts without a mesh are skipped in both.
MeshPtr mergeMeshes(const std::vector<MeshPart>& parts) {
  auto out = std::make_shared<Mesh>();
  // If one part has a stream, the merged mesh needs it for every vertex, so parts lacking it are
  // filled with defaults below. A stream that no part has stays empty.
  bool anyNormals = false, anyUvs = false, anyColors = false;
  std::size_t vertices = 0, indices = 0;
  for (const MeshPart& p : parts) {
    if (!p.mesh) continue;
    anyNormals |= !p.mesh->normals.empty();
    anyUvs |= !p.mesh->uvs.empty();
    anyColors |= !p.mesh->colors.empty() || p.color.has_value();
    vertices += p.mesh->positions.size();
    indices += p.mesh->indices.size();
  }
  // 32-bit indices: a merge past that many vertices is a content bug, not a case to handle.
  if (vertices > std::numeric_limits<std::uint32_t>::max()) return out;
  out->positions.reserve(vertices);
  out->indices.reserve(indices);

  for (const MeshPart& p : parts) {
    if (!p.mesh) continue;
    const Mesh& src = *p.mesh;
    // Vertices already merged; added to each of this part's indices so they name its own vertices.
    const auto base = static_cast<std::uint32_t>(out->positions.size());
    const glm::mat3 linear(p.transform);
    // Normals need the inverse transpose to stay square to a stretched surface: under scale (2, 1,
    // 1), (1, 1, 0) becomes (0.5, 1, 0) before it is brought back to unit length.
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    for (std::size_t i = 0; i < src.positions.size(); ++i) {
      out->positions.push_back(Vec3(p.transform * Vec4(src.positions[i], 1)));
      if (anyNormals) {
        const Vec3 n = normalMatrix * (src.normals.empty() ? Vec3{0, 1, 0} : src.normals[i]);
        const float len = glm::length(n);
        // A zero normal is kept as it is, since dividing by its length would give NaN.
        out->normals.push_back(len > 0 ? n / len : n);
      }
      // A part's own colour wins over its mesh's colours; with neither, the vertex is white.
      if (anyUvs) out->uvs.push_back(src.uvs.empty() ? Vec2{0} : src.uvs[i]);
      if (anyColors)
        out->colors.push_back(p.color ? *p.color : src.colors.empty() ? Color{} : src.colors[i]);
    }
    // A mirror turns the corner order around; swap two corners to keep the front outside.
    const bool mirrored = glm::determinant(linear) < 0;
    // Written as t + 2 < size so that one or two leftover indices are ignored and an empty list
    // does not wrap below zero.
    for (std::size_t t = 0; t + 2 < src.indices.size(); t += 3) {
      const std::uint32_t a = src.indices[t], b = src.indices[t + 1], c = src.indices[t + 2];
      if (mirrored)
        out->indices.insert(out->indices.end(), {base + a, base + c, base + b});
      else
        out->indices.insert(out->indices.end(), {base + a, base + b, base + c});
    }
  }
  out->changed();
  return out;
}

// --- Texture

Texture::Texture(int width, int height, const Color& fill) {
  resize(width, height);
  const std::uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
  for (std::size_t i = 0; i < pixels_.size(); i += 4)
    std::copy(px, px + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
}

void Texture::resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Widened before multiplying, so a large picture does not overflow int.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  changed();
}

Color Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Byte offset of the pixel: in a texture 8 wide, (3, 2) starts at (2 * 8 + 3) * 4 = 76.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f,
          pixels_[i + 3] / 255.0f};
}

// Leaves the version alone, so a caller can write many pixels and then call changed() once.
void Texture::setPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)) *
                        4;
  pixels_[i] = toByte(c.r);
  pixels_[i + 1] = toByte(c.g);
  pixels_[i + 2] = toByte(c.b);
  pixels_[i + 3] = toByte(c.a);
}

// --- Material

void Material::setFloat(std::string_view name, float v) { store(floats_, name, v); }
float Material::getFloat(std::string_view name) const { return lookup(floats_, name, 0.0f); }
// Tells a stored 0 from a parameter that was never set, which getFloat() cannot.
bool Material::hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
void Material::setVector(std::string_view name, const Vec4& v) { store(vectors_, name, v); }
Vec4 Material::getVector(std::string_view name) const { return lookup(vectors_, name, Vec4{0}); }
bool Material::hasVector(std::string_view name) const {
  return vectors_.find(name) != vectors_.end();
}
void Material::setColor(std::string_view name, const Color& c) { store(colors_, name, c); }
Color Material::getColor(std::string_view name) const { return lookup(colors_, name, Color{}); }
bool Material::hasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
void Material::setTexture(std::string_view name, TexturePtr t) {
  store(textures_, name, std::move(t));
}
TexturePtr Material::getTexture(std::string_view name) const {
  return lookup(textures_, name, TexturePtr{});
}

// --- Components

bool MeshRenderer::drawable() const { return visible_ && mesh_ && material_ && isLive(); }

void MeshRenderer::onAttach() { engine().system<RenderSystem>().add(*this); }
void MeshRenderer::onDetach() {
  // findSystem() may give null, in which case there is no list to leave.
  if (auto* s = engine().findSystem<RenderSystem>()) s->remove(*this);
}

Mat4 Camera::placement() const {
  return glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
}

// For a camera at (0, 0, -10) with no turn, the origin lies at z = 10 after the inverse and at -10
// after the mirror, in front of the eye in GL terms.
Mat4 Camera::viewFrom(const Mat4& placed) {
  return glm::scale(Mat4(1), Vec3{1, 1, -1}) * glm::inverse(placed);
}

Mat4 Camera::viewMatrix() const { return viewFrom(placement()); }

Mat4 Camera::projectionMatrix(float aspect) const {
  // Written as a negated test so that NaN falls back to 1 along with zero and negative values.
  if (!(aspect > 0)) aspect = 1;
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  const float nearZ = std::max(nearClip, 1e-4f);
  // Keeps far beyond near; equal planes would make the projection divide by zero.
  const float farZ = std::max(farClip, nearZ * 1.001f);
  Mat4 p = glm::perspective(glm::radians(fov), aspect, nearZ, farZ);
  // Eye-space z times the shift joins x and y before the divide by -z: the picture moves by
  // twice the shift in normalised device units.
  p[2][0] += 2 * lensShift.x;
  // A shift of 0.1 puts 0.2 here. After the divide by -z the picture drops by 0.2 of the 2 units
  // of screen height, a tenth, which reveals more above.
  p[2][1] += 2 * lensShift.y;
  return p;
}

void Camera::onAttach() { engine().system<RenderSystem>().add(*this); }
void Camera::onDetach() {
  if (auto* s = engine().findSystem<RenderSystem>()) s->remove(*this);
}

void RenderSettings::onAttach() { engine().system<RenderSystem>().add(*this); }
void RenderSettings::onDetach() {
  if (auto* s = engine().findSystem<RenderSystem>()) s->remove(*this);
}

// --- RenderSystem

// Renderers leave the list on detach, which every object's end (a dropped load's too) runs.
std::vector<MeshRenderer*> RenderSystem::renderers() {
  // A copy of the list, so a caller may add or remove renderers while looping; a pointer is good
  // only as long as its renderer exists.
  return {renderers_.begin(), renderers_.end()};
}

std::vector<MeshRenderer*> RenderSystem::drawables() {
  std::vector<MeshRenderer*> out = renderers();
  std::erase_if(out, [](const MeshRenderer* r) { return !r->drawable(); });
  return out;
}

Camera* RenderSystem::mainCamera() {
  Camera* first = nullptr;
  for (const auto& h : cameras_) {
    Camera* c = h.get();
    if (!c || !c->isLive()) continue;
    if (c->main) return c;
    // The search goes on, because a camera flagged main further along still wins over this one.
    if (!first) first = c;
  }
  return first;
}

RenderSettings* RenderSystem::settings() {
  for (const auto& h : settings_)
    if (RenderSettings* s = h.get(); s && s->isLive()) return s;
  return nullptr;
}

MaterialPtr RenderSystem::skyMaterial() {
  RenderSettings* s = settings();
  return s ? s->sky : nullptr;
}

namespace {
// A blend of two placements a step apart. A jump (a recycled segment, a teleport, a turn
// about) is drawn where it lands: blending across it would smear or squash it for a frame.
Mat4 blend(const Mat4& from, const Mat4& to, float t) {
  // Column 3 holds the position. A move from z = 10 to 13 with t = 0.25 is drawn at 10.75; a move
  // of more than 4 units is drawn at its end.
  if (t >= 1 || glm::distance(Vec3(from[3]), Vec3(to[3])) > 4) return to;
  // Compares each axis with its old self. For unit axes the test trips on a turn of more than 60
  // degrees (cosine below 0.5); with no turn it trips when the old scale was under half the new
  // one.
  for (int c = 0; c < 3; ++c)
    if (glm::dot(Vec3(from[c]), Vec3(to[c])) < 0.5f * glm::dot(Vec3(to[c]), Vec3(to[c]))) return to;
  Mat4 out;
  // A plain blend of the matrix entries, not a true rotation, so axes shorten slightly midway: at
  // most to about 0.87 for a 60 degree turn of unit axes. The limits above keep that small.
  for (int c = 0; c < 4; ++c) out[c] = from[c] + (to[c] - from[c]) * t;
  return out;
}
}  // namespace

void RenderSystem::beginStep() {
  if (!interpolating_) return;
  const std::uint64_t step = engine_.frame();  // the step that begins now
  for (MeshRenderer* r : renderers_) {
    r->previous_ = r->transform().worldMatrix();
    // The stamp marks previous_ as belonging to this step; something attached later in the step
    // lacks it and is drawn where it stands.
    r->previousAt_ = step;
  }
  for (const auto& h : cameras_)
    if (Camera* c = h.get()) {
      // Saved unscaled and not yet inverted, the form drawView() blends.
      c->previous_ = c->placement();
      c->previousAt_ = step;
    }
}

Mat4 RenderSystem::drawMatrix(const MeshRenderer& r) const {
  const Mat4& now = r.transform().worldMatrix();
  // Made during the last step (or interpolation off): nothing to blend from.
  if (!interpolating_ || r.previousAt_ != engine_.frame()) return now;
  // Fraction 0 draws the place where the step began and 1 the present one, unless blend() finds a
  // jump.
  return blend(r.previous_, now, engine_.time().interpolation());
}

Mat4 RenderSystem::drawView(const Camera& c) const {
  const Mat4 now = c.placement();
  if (!interpolating_ || c.previousAt_ != engine_.frame()) return Camera::viewFrom(now);
  // Blends the placements and inverts afterwards. A view matrix's translation also depends on the
  // rotation, so blending views would bend the path and upset the jump test's distance.
  return Camera::viewFrom(blend(c.previous_, now, engine_.time().interpolation()));
}

// The list keeps each renderer's index in its slot_, so removal needs no search; it moves the last
// renderer into the gap, which is why the order is not fixed.
void RenderSystem::add(MeshRenderer& r) { renderers_.add(r); }
void RenderSystem::remove(MeshRenderer& r) { renderers_.remove(r); }
void RenderSystem::add(Camera& c) { remember(cameras_, c); }
void RenderSystem::remove(Camera& c) { forget(cameras_, c); }
void RenderSystem::add(RenderSettings& s) { remember(settings_, s); }
void RenderSystem::remove(RenderSettings& s) { forget(settings_, s); }

}  // namespace platform
