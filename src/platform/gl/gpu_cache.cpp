/*
 * Turns meshes, textures and glyph atlases into GL objects on demand and hands back their names. A
 * lookup finds the entry by the model's address, starts it afresh if the weak pointer shows
 * another model, stamps it with the current frame and uploads when the stored version differs.
 * Those stamps let trim() drop what has gone unused. Lookups, trimming and releasing all make GL
 * calls, so they need the context current; forgetAll() makes none and serves when the context is
 * lost.
 */
#include "platform/gl/gpu_cache.h"

#include <cstddef>
#include <vector>

#include "platform/gl/glyph_atlas.h"

namespace platform::gl {

namespace {

// Clamps before the cast, since converting an out-of-range float to a byte is undefined; adding
// 0.5 rounds to nearest, so 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t toByte(float v) {
  v = v < 0 ? 0 : v > 1 ? 1 : v;
  return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

// GL records the buffer bound to GL_ARRAY_BUFFER at this moment in the bound vertex array, so both
// must be bound before the call.
void setAttribute(GLuint location, GLint size, GLenum type, bool normalised, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, type, normalised ? GL_TRUE : GL_FALSE, sizeof(GpuVertex),
                        reinterpret_cast<const void*>(offset));
}

void bindMeshAttributes(const GpuMesh& gpu) {
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  setAttribute(0, 3, GL_FLOAT, false, offsetof(GpuVertex, position));
  setAttribute(1, 3, GL_FLOAT, false, offsetof(GpuVertex, normal));
  setAttribute(2, 2, GL_FLOAT, false, offsetof(GpuVertex, uv));
  setAttribute(3, 4, GL_UNSIGNED_BYTE, true, offsetof(GpuVertex, colour));
  // The index buffer binding belongs to the vertex array, so the plain and the instanced one each
  // need it set.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
}

}  // namespace

GpuCache::~GpuCache() { releaseAll(); }

GpuCache::MeshEntry& GpuCache::entryFor(const MeshPtr& mesh) {
  // A new entry has an empty weak pointer, so it takes the same path as a reused address; its zero
  // names leave nothing to delete.
  MeshEntry& e = meshes_[mesh.get()];
  // Same address, other mesh: the old one died and its entry waits for the sweep.
  if (e.model.lock() != mesh) {
    free(e.gpu);
    e = MeshEntry{};
    e.model = mesh;
    e.version = mesh->version() + 1;  // never equal: forces the first upload
  }
  e.used = frame_;
  if (e.version != mesh->version()) {
    e.version = mesh->version();
    // The version is stored even for a mesh that fails, so it is not checked again until its
    // version changes.
    e.ok = mesh->valid() && !mesh->indices.empty();
    if (e.ok) upload(*mesh, e.gpu);
  }
  return e;
}

const GpuMesh* GpuCache::mesh(const MeshPtr& mesh) {
  if (!mesh) return nullptr;
  MeshEntry& e = entryFor(mesh);
  // The pointer stays good while other meshes are added, as unordered_map does not move its
  // elements, but not once the entry is erased.
  return e.ok ? &e.gpu : nullptr;
}

const GpuMesh* GpuCache::instanced(const MeshPtr& mesh, const Mat4* matrices, std::size_t count) {
  if (!mesh) return nullptr;
  MeshEntry& e = entryFor(mesh);
  if (!e.ok) return nullptr;
  GpuMesh& g = e.gpu;
  // Made once per entry: upload() refills the same buffer names, so this vertex array stays right
  // when the mesh changes.
  if (!g.instancedVao) {
    glGenVertexArrays(1, &g.instancedVao);
    glGenBuffers(1, &g.instanceBuffer);
    glBindVertexArray(g.instancedVao);
    bindMeshAttributes(g);
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
    // A matrix attribute takes four locations, one per column: column 2 goes to location 6 at byte
    // offset 32.
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(4 + column);
      glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                            reinterpret_cast<const void*>(sizeof(Vec4) * column));
      // Steps once per instance instead of once per vertex.
      glVertexAttribDivisor(4 + column, 1);
    }
    glBindVertexArray(0);
  }
  const auto bytes = static_cast<GLsizeiptr>(count * sizeof(Mat4));
  glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
  if (bytes > g.instanceCapacity) {
    // Doubling spares reallocations as counts creep up: 10 matrices need 640 bytes and reserve
    // 1280, enough for up to 20.
    g.instanceCapacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, g.instanceCapacity, nullptr, GL_STREAM_DRAW);
  }
  // Overwrites the matrices of the previous call for this mesh, so that batch's draw must be
  // issued first.
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, matrices);
  return &g;
}

void GpuCache::upload(const Mesh& m, GpuMesh& gpu) {
  std::vector<GpuVertex> vertices(m.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    GpuVertex& v = vertices[i];
    const Vec3& p = m.positions[i];
    // Missing normals point up and missing uvs are zero. An array that is present is read at every
    // position's index, so it must be at least as long as positions.
    const Vec3 n = m.normals.empty() ? Vec3{0, 1, 0} : m.normals[i];
    const Vec2 uv = m.uvs.empty() ? Vec2{0} : m.uvs[i];
    const Color c = m.colors.empty() ? Color{} : m.colors[i];
    v = {{p.x, p.y, p.z},
         {n.x, n.y, n.z},
         {uv.x, uv.y},
         {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}};
  }
  // Names are created on the first upload and reused for later versions.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)), m.indices.data(),
               GL_STATIC_DRAW);
  bindMeshAttributes(gpu);
  // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(m.indices.size());
}

void GpuCache::free(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.instancedVao) glDeleteVertexArrays(1, &gpu.instancedVao);
  GLuint buffers[] = {gpu.vertices, gpu.indices, gpu.instanceBuffer};
  for (GLuint b : buffers)
    if (b) glDeleteBuffers(1, &b);
  // Clears the names and the instance capacity together; a kept capacity would make instanced()
  // skip allocating storage for a new buffer.
  gpu = GpuMesh{};
}

GLuint GpuCache::white() {
  if (!white_) {
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // GL's default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

GLuint GpuCache::texture(const TexturePtr& texture, bool mipmaps) {
  if (readsAsWhite(texture)) return white();
  TextureEntry& e = textures_[texture.get()];
  if (e.model.lock() != texture) {
    if (e.id) glDeleteTextures(1, &e.id);
    e = TextureEntry{};
    e.model = texture;
    e.version = texture->version() + 1;
  }
  if (!e.id) glGenTextures(1, &e.id);
  e.used = frame_;
  // Combined with the model's own setting before the comparison, so a model without mipmaps is not
  // uploaded again when callers ask differently. One that has them is, at each switch.
  mipmaps = mipmaps && texture->mipmaps;
  if (e.version != texture->version() || e.mipmaps != mipmaps) {
    e.version = texture->version();
    e.mipmaps = mipmaps;
    upload(*texture, e.id, mipmaps);
  }
  return e.id;
}

// Model pictures keep rows top down with uv (0, 0) at the bottom left; GL's first row is the
// bottom one, so the rows go up in reverse and uvs need no flip in the shaders.
void GpuCache::upload(const Texture& t, GLuint id, bool mipmaps) {
  const auto row = static_cast<std::size_t>(t.width()) * 4;
  std::vector<std::uint8_t> flipped(t.pixels().size());
  // With height 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
  for (int y = 0; y < t.height(); ++y)
    std::copy_n(t.pixels().data() + static_cast<std::size_t>(y) * row, row,
                flipped.data() + static_cast<std::size_t>(t.height() - 1 - y) * row);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               flipped.data());
  const bool linear = t.filter == TextureFilter::Linear;
  GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
  if (mipmaps) {
    // Builds the smaller levels from level 0, so it has to follow glTexImage2D.
    glGenerateMipmap(GL_TEXTURE_2D);
    minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The atlas keeps its rows top down and its uvs count from the top, so it goes up as it is.
GLuint GpuCache::atlas(const GlyphAtlas& a) {
  AtlasEntry& e = atlases_[&a];
  if (!e.id) {
    glGenTextures(1, &e.id);
    // Differs from the current revision, which forces the first upload.
    e.revision = a.revision() + 1;
  }
  if (e.revision == a.revision()) return e.id;
  glBindTexture(GL_TEXTURE_2D, e.id);
  // Atlas rows have no padding; at GL's default alignment of 4, a width of 510 would be read as
  // 512 bytes per row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A changed height needs new storage; otherwise the whole picture is rewritten in place.
  if (e.height != a.height()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.width(), a.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 a.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.height = a.height();
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, a.width(), a.height(), GL_RED, GL_UNSIGNED_BYTE,
                    a.pixels().data());
  }
  e.revision = a.revision();
  return e.id;
}

// No unsigned frame number is below 0, so this drops just the entries whose model has expired.
void GpuCache::sweep() { trim(0); }

// An entry last used in frame `since` itself stays: trim(100) drops 99 and keeps 100. A live model
// dropped here is uploaded again on its next use. Atlases are left alone.
void GpuCache::trim(std::uint64_t since) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.model.expired() || it->second.used < since) {
      free(it->second.gpu);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.model.expired() || it->second.used < since) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// The entries' destructors do not touch GL, so clearing the maps deletes nothing there; later
// lookups build everything anew.
void GpuCache::forgetAll() {
  meshes_.clear();
  textures_.clear();
  atlases_.clear();
  white_ = 0;
}

void GpuCache::releaseAll() {
  for (auto& [key, e] : meshes_) free(e.gpu);
  for (auto& [key, e] : textures_)
    if (e.id) glDeleteTextures(1, &e.id);
  for (auto& [key, e] : atlases_)
    if (e.id) glDeleteTextures(1, &e.id);
  if (white_) glDeleteTextures(1, &white_);
  // With the names forgotten, a second call, such as the destructor's, finds nothing to delete.
  forgetAll();
}

}  // namespace platform::gl
