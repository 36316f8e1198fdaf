// The played game's start: the desktop session opens on the game's first scene, and the very
// first frame it shows is that scene drawn, not an empty clear.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/sdl/desktop_session.h"
#include "platform/services/capture.h"
#include "scenes/register.h"
#include "screen_fixture.h"
#include "support/gl/gl_fixture.h"

namespace {

using platform::sdl::DesktopSession;

// The played game's session on its first scene, without vsync.
std::unique_ptr<DesktopSession> openFirstScene(bool hidden, platform::sdl::DesktopError& error) {
  platform::sdl::DesktopConfig config;
  config.window.hidden = hidden;
  config.window.vSyncCount = 0;
  config.scene = scenes::firstScene();
  config.logToStderr = false;
  return DesktopSession::open(
      config,
      [](platform::Engine& e, std::string&) {
        scenes::registerAll(e);
        return true;
      },
      error);
}

TEST(FirstFrame, TheSessionsFirstFrameShowsTheFirstScene) {
  if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY; run under scripts/with-display";
  platform::sdl::DesktopError error;
  auto session = openFirstScene(true, error);
  ASSERT_TRUE(session) << error.message;
  sdltest::pinLoadedLibraries();
  session->pumpEvents();
  session->step(1.0f / 60.0f);
  const platform::RgbaImage image =
      session->engine().services().find<platform::ScreenCapture>()->readScreen();
  session->present();
  screens_test::keep(image, "first_frame");
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image.height; y += 8)
    for (int x = 0; x < image.width; x += 8) {
      const auto p = image.at(x, y);
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
  EXPECT_GT(colours.size(), 4u) << "the first frame is a plain fill";
  EXPECT_GT(session->startup().total(), 0);
}

// A quit (the quit panel's YES, the window's close) takes the window off the screen and stops
// the sound before anything is taken apart: a slow sound card or disk must not leave a dead
// window behind.
TEST(FirstFrame, ClosingTheSessionHidesTheWindowAndSilencesItAtOnce) {
  if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY; run under scripts/with-display";
  platform::sdl::DesktopError error;
  auto session = openFirstScene(false, error);
  ASSERT_TRUE(session) << error.message;
  sdltest::pinLoadedLibraries();
  for (int i = 0; i < 3 && session->pumpEvents(); ++i) {
    session->step(1.0f / 60.0f);
    session->present();
  }
  ASSERT_TRUE(session->window().shown());
  session->engine().quit();
  EXPECT_FALSE(session->pumpEvents()) << "the loop ends";
  session->close();
  EXPECT_FALSE(session->window().shown());
  EXPECT_TRUE(session->audio().silenced());
}

}  // namespace
