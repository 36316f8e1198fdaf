// GPU copies of the engine's meshes and textures, made on first use and remade when the model's
// version moves on. Entries hold the model weakly: a mesh freed with its scene takes its buffers
// with it at the next sweep, and a new mesh at the same address is never mistaken for the old.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/gl/gl_api.h"
#include "platform/systems/render.h"

namespace platform::gl {

class GlyphAtlas;

// Vertex layout of every mesh buffer, attributes 0..3 as the world programs read them.
struct GpuVertex {
  float position[3];
  float normal[3];
  float uv[2];
  std::uint8_t colour[4];  // normalised
};

struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
  // A second vertex array for instanced draws: the same buffers plus per-instance matrices at
  // attributes 4..7. Made when the mesh is first drawn instanced.
  GLuint instancedVao = 0, instanceBuffer = 0;
  GLsizeiptr instanceCapacity = 0;  // bytes
};

class GpuCache {
 public:
  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // Null for a mesh that fails its own validity check (nothing is drawn rather than garbage).
  const GpuMesh* mesh(const MeshPtr& mesh);
  // The instanced vertex array of a mesh with room for `count` matrices, the matrices uploaded.
  const GpuMesh* instanced(const MeshPtr& mesh, const Mat4* matrices, std::size_t count);
  // A texture's name; a null or empty texture gives the 1 x 1 white one. Without `mipmaps`
  // the copy has level 0 only, whatever the model asks (the sky: see sky_shader.cpp).
  GLuint texture(const TexturePtr& texture, bool mipmaps = true);
  // True where texture() gives the white one.
  static bool readsAsWhite(const TexturePtr& texture) {
    return !texture || texture->width() <= 0 || texture->height() <= 0;
  }
  GLuint white();
  // The glyph atlas as a one-channel texture, uploaded again whenever its pixels changed.
  GLuint atlas(const GlyphAtlas& atlas);

  // The renderer's frame count, which each use of an entry records.
  void setFrame(std::uint64_t frame) { frame_ = frame; }
  // Frees what belongs to models that are gone.
  void sweep();
  // The same, and the copies of live models not used since frame `since`: a scene's meshes
  // that a cache of the game keeps for its next load need no GPU copy in the meantime.
  void trim(std::uint64_t since);
  // The context is gone with everything in it: forget the names without deleting them.
  void forgetAll();
  // Deletes everything (the context is still current).
  void releaseAll();

  std::size_t meshCount() const { return meshes_.size(); }
  std::size_t textureCount() const { return textures_.size(); }

 private:
  struct MeshEntry {
    std::weak_ptr<const Mesh> model;
    std::uint64_t version = 0;
    bool ok = false;
    std::uint64_t used = 0;  // frame
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<const Texture> model;
    std::uint64_t version = 0;
    bool mipmaps = true;
    std::uint64_t used = 0;  // frame
    GLuint id = 0;
  };
  struct AtlasEntry {
    GLuint id = 0;
    std::uint64_t revision = 0;
    int height = 0;
  };
  MeshEntry& entryFor(const MeshPtr& mesh);
  static void upload(const Mesh& mesh, GpuMesh& gpu);
  static void upload(const Texture& texture, GLuint id, bool mipmaps);
  static void free(GpuMesh& gpu);

  std::unordered_map<const Mesh*, MeshEntry> meshes_;
  std::unordered_map<const Texture*, TextureEntry> textures_;
  std::unordered_map<const GlyphAtlas*, AtlasEntry> atlases_;
  GLuint white_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace platform::gl
