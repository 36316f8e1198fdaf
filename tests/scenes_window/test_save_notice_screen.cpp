// The notice that progress cannot be saved, drawn over a running world at phone size: a red
// banner with white writing below the top bar, and nothing there while saving works. The
// picture is kept in the build folder ("screens/save_notice.png") for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/capture.h"
#include "platform/gl/gl_capture.h"
#include "platform/gl/renderer.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/window.h"
#include "scenes/world_fixture.h"
#include "sdl/gl_fixture.h"

namespace {

// Reddish and white pixels in the banner's band of a 540 x 960 picture.
struct Band {
  int red = 0;
  int white = 0;
};

Band bandOf(const platform::RgbaImage& img) {
  Band b;
  for (int y = 138; y < 180; ++y)
    for (int x = 60; x < 480; ++x) {
      auto p = img.at(x, y);
      b.red += p[0] > 140 && p[1] < 80 && p[2] < 90;
      b.white += p[0] > 225 && p[1] > 225 && p[2] > 225;
    }
  return b;
}

}  // namespace

TEST(SaveNoticeScreen, ARedBannerBelowTheTopBarWhileSavingFails) {
  if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY; run under scripts/with-display";
  std::string error;
  platform::sdl::WindowConfig config;
  config.hidden = true;
  auto window = sdltest::openTestWindow(config, error);
  ASSERT_TRUE(window) << error;
  auto font = platform::sdl::locateFont(platform::sdl::fontCandidates(), error);
  ASSERT_TRUE(font) << error;

  scenes_test::WorldRun w("FarmWorld");
  auto* win = window.get();
  auto renderer = platform::gl::Renderer::create(
      w.engine, win->dialect(), *font, [win] { return win->drawableSize(); }, error);
  ASSERT_TRUE(renderer) << error;
  auto& hook = w.engine.system<platform::gl::RenderHook>();
  hook.attach(renderer.get());
  auto& prefs =
      static_cast<platform::MemoryPrefs&>(*w.engine.services().find<platform::PrefsStore>());
  const auto size = win->drawableSize();

  w.run(30);
  const Band saving = bandOf(platform::gl::readFramebuffer(size.width, size.height));
  prefs.failSaves(true);
  w.run(2);
  const platform::RgbaImage img = platform::gl::readFramebuffer(size.width, size.height);
  hook.attach(nullptr);

  const char* bin = std::getenv("SPUDRUN_BINARY_DIR");
  const std::filesystem::path out = std::filesystem::path(bin ? bin : ".") / "screens";
  std::filesystem::create_directories(out);
  auto png = platform::encodePng(img);
  std::ofstream(out / "save_notice.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);
  const Band failing = bandOf(img);
  EXPECT_GT(failing.red, 420 * 42 / 2) << "the banner fills the band";
  EXPECT_GT(failing.white, 400) << "its writing";
  EXPECT_LT(saving.red, 420 * 42 / 10) << "no banner while saving works";
}
