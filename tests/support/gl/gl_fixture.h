// A hidden window with a current GL context and an offscreen target, for tests that draw.
// Without a display the tests that use it skip; the test runner gives them a virtual one.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/gl_api.h"
#include "platform/gl/gl_program.h"
#include "platform/sdl/window.h"
#include "platform/services/capture.h"

namespace sdltest {

inline bool haveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// Opens a window for a test, then pins every shared library loaded so far (X11, the GL driver):
// SDL and Mesa unload them when the window goes, and what they still held would show up as
// leaks under the sanitizer although nothing of ours leaked.
std::unique_ptr<platform::sdl::Window> openTestWindow(const platform::sdl::WindowConfig& config,
                                                      std::string& error);
// The same pinning, for tests that open a window some other way (a whole desktop session).
void pinLoadedLibraries();

// A colour target with depth, bound for drawing while the object lives.
class Target {
 public:
  Target(int width, int height);
  ~Target();
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;
  void clear(float r, float g, float b);
  // Top-down picture of what was drawn.
  platform::RgbaImage read() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
};

// A texture from RGBA bytes, rows top down as in a picture; nearest filtering, clamped.
GLuint makeTexture(int width, int height, const std::uint8_t* rgba);
GLuint makeCoverageTexture(int width, int height, const std::uint8_t* coverage);

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  float colour[4];
};

struct UiVertex {
  float position[2];
  float uv[2];
  float colour[4];
  float local[2];
  float fill[2];
};

// Draws triangles from a throwaway buffer with the attribute layout the programs expect.
void drawMesh(const std::vector<MeshVertex>& vertices);
void drawUi(const std::vector<UiVertex>& vertices);
// A square facing +z, centred at (x, y, z), as two triangles.
std::vector<MeshVertex> square(float x, float y, float z, float half, std::array<float, 4> colour,
                               std::array<float, 3> normal = {0, 0, 1});

// Each test gets its own hidden window and context, so no GL state leaks between tests.
class GlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<platform::gl::GlProgram> program(platform::gl::ShaderProgramId id);

  std::unique_ptr<platform::sdl::Window> window_;
};

// Colour channel closeness, in 0..255 steps.
inline bool near(std::array<std::uint8_t, 4> got, std::array<int, 3> want, int tolerance = 3) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(int(got[static_cast<std::size_t>(i)]) - want[static_cast<std::size_t>(i)]) >
        tolerance)
      return false;
  return true;
}

std::string describe(std::array<std::uint8_t, 4> px);

}  // namespace sdltest
