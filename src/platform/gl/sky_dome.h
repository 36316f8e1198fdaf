// The sphere of directions the sky is drawn on: longitude runs 0..1 from -z round through +x
// (the seam's column is doubled, so no triangle spans it), latitude 0 at the bottom to 1 at the
// top, as the sky pictures are laid out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gl/gl_api.h"

namespace platform::gl {

struct SkyVertex {
  float direction[3];
  float uv[2];
};

struct SkyDomeMesh {
  std::vector<SkyVertex> vertices;
  std::vector<std::uint16_t> indices;
};

// Rings from pole to pole; the vertices on each ring are as far apart as the rings.
SkyDomeMesh makeSkyDome(int segments = 48, int rings = 24);

// The dome on the GPU, made on first draw.
class SkyDome {
 public:
  SkyDome() = default;
  ~SkyDome() { release(); }
  SkyDome(const SkyDome&) = delete;
  SkyDome& operator=(const SkyDome&) = delete;

  // Binds the dome's vertex array and draws it; returns the triangles drawn.
  int draw();
  void forget() { vao_ = vertices_ = indices_ = 0; }
  void release();

 private:
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
  GLsizei count_ = 0;
};

}  // namespace platform::gl
