/*
 * Gives drawing tests a hidden window with a GL context, an offscreen target to draw into,
 * textures, and immediate draws from vertex lists. A test's SetUp opens the window, and everything
 * after that works on whatever context is current. A Target binds itself when made, so later
 * clears and draws land in it until something else is bound, and its pixels can then be read back
 * and compared. GL objects made along the way belong to that context and must be used before
 * TearDown closes the window.
 */
#include "gl_fixture.h"

#include <dlfcn.h>
#include <link.h>

#include "platform/gl/gl_capture.h"

// Read by the leak checker of sanitizer builds: libdbus, which SDL starts for the desktop
// session, keeps one buffer past its own shutdown.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace sdltest {

namespace {

int pin(dl_phdr_info* info, size_t, void*) {
  // Already loaded, so RTLD_NOLOAD only marks it; the handle is never closed on purpose.
  if (info->dlpi_name && *info->dlpi_name)
    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  // A nonzero result would end the walk, leaving later libraries unpinned.
  return 0;
}

}  // namespace

std::unique_ptr<platform::sdl::Window> openTestWindow(const platform::sdl::WindowConfig& config,
                                                      std::string& error) {
  // Pinning has to follow the opening, since that is what loads the libraries. On failure the
  // result is null and the reason is in error.
  auto window = platform::sdl::Window::open(config, error);
  if (window) pinLoadedLibraries();
  return window;
}

void pinLoadedLibraries() { dl_iterate_phdr(pin, nullptr); }

Target::Target(int width, int height) : width_(width), height_(height) {
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  // The attachments share one size, and a mismatch or refused format shows up here rather than as
  // empty pictures later.
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
  glViewport(0, 0, width, height);
}

// Needs the context still current, so a Target must go before the window does.
Target::~Target() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
}

// Clears whatever framebuffer is bound for drawing, which is this target only while no other has
// been bound since.
void Target::clear(float r, float g, float b) {
  glClearColor(r, g, b, 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

platform::RgbaImage Target::read() const {
  // Binds for reading only, so drawing can go on afterwards where it was.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  return platform::gl::readFramebuffer(width_, height_);
}

namespace {

GLuint texture(int width, int height, GLenum internal, GLenum format, const std::uint8_t* data,
               int bytesPerPixel) {
  // GL wants the bottom row first; flip so that callers can write pictures top down.
  std::vector<std::uint8_t> flipped(static_cast<std::size_t>(width * height * bytesPerPixel));
  const auto row = static_cast<std::size_t>(width * bytesPerPixel);
  // With height 3, source row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(data + static_cast<std::size_t>(y) * row, row,
                flipped.begin() +
                    static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row));
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed. Under the default alignment of 4, a coverage row 3 pixels wide would
  // be read as 4 bytes, skewing the picture and running past the buffer.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format,
               GL_UNSIGNED_BYTE, flipped.data());
  // Only level 0 is uploaded; the default minifying filter wants mipmaps and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

GLuint makeTexture(int width, int height, const std::uint8_t* rgba) {
  return texture(width, height, GL_RGBA8, GL_RGBA, rgba, 4);
}

GLuint makeCoverageTexture(int width, int height, const std::uint8_t* coverage) {
  return texture(width, height, GL_R8, GL_RED, coverage, 1);
}

void GlTest::SetUp() {
  // A skip here also keeps the test body from running, so window_ stays null.
  if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY; run under scripts/with-display";
  platform::sdl::WindowConfig config;
  config.size = {64, 64};
  config.hidden = true;
  config.vSyncCount = 0;
  std::string error;
  window_ = openTestWindow(config, error);
  ASSERT_TRUE(window_) << error;
}

void GlTest::TearDown() { window_.reset(); }

std::unique_ptr<platform::gl::GlProgram> GlTest::program(platform::gl::ShaderProgramId id) {
  std::string error;
  auto p = platform::gl::GlProgram::build(
      platform::gl::shaderSource(id, platform::gl::ShaderDialect::Gl33), error);
  // Does not stop the test: after a failed build the caller gets null.
  EXPECT_TRUE(p) << error;
  return p;
}

namespace {

template <class V>
void drawArrays(const std::vector<V>& vertices, std::initializer_list<int> sizes) {
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)),
               vertices.data(), GL_STREAM_DRAW);
  GLuint location = 0;
  std::size_t offset = 0;
  // Sizes are floats per attribute, in the struct's member order, at locations counted from 0. For
  // {3, 3, 2, 4} the byte offsets are 0, 12, 24 and 32, ending at 48, the size of MeshVertex. A
  // changed struct needs its list changed too.
  for (int n : sizes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, n, GL_FLOAT, GL_FALSE, sizeof(V),
                          reinterpret_cast<const void*>(offset));
    offset += static_cast<std::size_t>(n) * sizeof(float);
    ++location;
  }
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
}

}  // namespace

void drawMesh(const std::vector<MeshVertex>& vertices) { drawArrays(vertices, {3, 3, 2, 4}); }
void drawUi(const std::vector<UiVertex>& vertices) { drawArrays(vertices, {2, 2, 4, 2, 2}); }

std::vector<MeshVertex> square(float x, float y, float z, float half, std::array<float, 4> c,
                               std::array<float, 3> n) {
  auto v = [&](float dx, float dy, float u, float w) {
    return MeshVertex{{x + dx, y + dy, z}, {n[0], n[1], n[2]}, {u, w}, {c[0], c[1], c[2], c[3]}};
  };
  // Corners run counter-clockwise seen from +z, and v is 1 at the top, where makeTexture puts a
  // picture's first row. half is half the side: 0.5 gives a square 1 wide.
  MeshVertex a = v(-half, -half, 0, 0), b = v(half, -half, 1, 0), cc = v(half, half, 1, 1),
             d = v(-half, half, 0, 1);
  return {a, b, cc, a, cc, d};
}

std::string describe(std::array<std::uint8_t, 4> px) {
  return "(" + std::to_string(px[0]) + ", " + std::to_string(px[1]) + ", " + std::to_string(px[2]) +
         ", " + std::to_string(px[3]) + ")";
}

}  // namespace sdltest
