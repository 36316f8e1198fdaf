// The window: a clear way out without a display, a GL 3.3 core context with one, and captures
// of its back buffer the right way up.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gl/gl_capture.h"
#include "platform/sdl/window.h"
#include "support/env_override.h"
#include "support/gl/gl_fixture.h"

namespace {

using testing_support::EnvOverride;

using platform::sdl::Window;
using platform::sdl::WindowConfig;

// With no driver named, SDL would fall back to drawing into memory: an invisible window that
// plays on with nobody seeing it. That counts as no display too.
TEST(Window, WithoutADisplayTheErrorPointsToHeadless) {
  EnvOverride display("DISPLAY", nullptr);
  EnvOverride wayland("WAYLAND_DISPLAY", nullptr);
  for (const char* driver : {static_cast<const char*>(nullptr), "x11"}) {
    EnvOverride named("SDL_VIDEODRIVER", driver);
    std::string error;
    auto window = Window::open(WindowConfig{}, error);
    EXPECT_FALSE(window) << (driver ? driver : "no driver named");
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  }
}

TEST(Window, OpensACoreContextOfTheAskedSize) {
  if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY";
  WindowConfig config;
  config.size = {200, 300};
  config.hidden = true;
  std::string error;
  auto window = sdltest::openTestWindow(config, error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->windowSize(), (platform::gl::WindowSize{200, 300}));
  // A virtual X server has no high-DPI scaling, so pixels and units agree.
  EXPECT_EQ(window->drawableSize(), (platform::gl::WindowSize{200, 300}));
  GLint major = 0, minor = 0, profile = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
  EXPECT_GE(major * 10 + minor, 33);
  EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
  EXPECT_EQ(window->dialect(), platform::gl::ShaderDialect::Gl33);
  EXPECT_NE(window->describeContext().find("OpenGL"), std::string::npos);
}

TEST(Window, CaptureIsTopDownOpaqueAndAtTheDrawableSize) {
  if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY";
  WindowConfig config;
  config.size = {96, 160};
  config.hidden = true;
  std::string error;
  auto window = sdltest::openTestWindow(config, error);
  ASSERT_TRUE(window) << error;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, 96, 160);
  // Red over the top quarter, blue below, alpha 0 everywhere.
  glClearColor(0, 0, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 120, 96, 40);
  glClearColor(1, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  platform::gl::GlCapture capture([&] { return window->drawableSize(); });
  platform::RgbaImage image = capture.readScreen();
  ASSERT_EQ(image.width, 96);
  ASSERT_EQ(image.height, 160);
  EXPECT_EQ(image.at(10, 5), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(image.at(10, 39), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(image.at(10, 40), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(image.at(95, 159), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
}

}  // namespace
