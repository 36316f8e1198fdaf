/*
 * Builds a unit sphere of directions with picture coordinates and draws it. SkyDome::draw uploads
 * the result of makeSkyDome when it holds no vertex array, then draws from those buffers. release
 * and forget both zero the names, so the next draw after either builds the dome anew.
 */
#include "platform/gl/sky_dome.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace platform::gl {

// Both arguments are divisors and must be at least 1, and (segments + 1) * (rings + 1) may not
// pass 65536, the reach of 16-bit indices. The defaults give 49 * 25 = 1225 vertices.
SkyDomeMesh makeSkyDome(int segments, int rings) {
  SkyDomeMesh m;
  const float pi = std::numbers::pi_v<float>;
  for (int j = 0; j <= rings; ++j) {
    const float v = static_cast<float>(j) / static_cast<float>(rings);
    const float latitude = (v - 0.5f) * pi;
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      const float longitude = (u - 0.5f) * 2 * pi;  // u = atan(x, z) / 2 pi + 0.5
      m.vertices.push_back({{std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                             std::cos(latitude) * std::cos(longitude)},
                            {u, v}});
    }
  }
  const auto columns = static_cast<std::uint16_t>(segments + 1);
  for (int j = 0; j < rings; ++j) {
    for (int i = 0; i < segments; ++i) {
      // With the defaults the first cell is a = 0, b = 1, c = 49, d = 50. Both triangles run
      // counter-clockwise seen from inside the sphere.
      const auto a = static_cast<std::uint16_t>(j * columns + i);
      const auto b = static_cast<std::uint16_t>(a + 1);
      const auto c = static_cast<std::uint16_t>(a + columns);
      const auto d = static_cast<std::uint16_t>(c + 1);
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
  return m;
}

int SkyDome::draw() {
  if (!vao_) {
    const SkyDomeMesh m = makeSkyDome();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(SkyVertex)),
                 m.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be bound first; later draws then need
    // only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint16_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                          reinterpret_cast<const void*>(offsetof(SkyVertex, direction)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                          reinterpret_cast<const void*>(offsetof(SkyVertex, uv)));
    count_ = static_cast<GLsizei>(m.indices.size());
  }
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_SHORT, nullptr);
  return count_ / 3;
}

// Needs the context current, unless the names are already 0, when no GL call is made.
void SkyDome::release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vertices_) glDeleteBuffers(1, &vertices_);
  if (indices_) glDeleteBuffers(1, &indices_);
  forget();
}

}  // namespace platform::gl
