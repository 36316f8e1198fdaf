// Each world drawn in a hidden window after three seconds of autoplay, and the picture checked
// for its structure: the interface's top bar with the coin icon and the distance digits, the
// runner in the middle, the track below, a varied scene, and a modest number of draw calls.
// The pictures are kept in the build folder ("screens/") for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "names/scene_names.h"
#include "platform/capture.h"
#include "platform/gl/gl_capture.h"
#include "platform/gl/renderer.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/window.h"
#include "scenes/theme.h"
#include "scenes/world_fixture.h"
#include "scenes_window/picture_checks.h"
#include "sdl/gl_fixture.h"

namespace {

struct Region {
  int x0, y0, x1, y1;
};

template <class Pred>
int count(const platform::RgbaImage& img, Region r, Pred pred) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      auto p = img.at(x, y);
      n += pred(p[0], p[1], p[2]) ? 1 : 0;
    }
  return n;
}

}  // namespace

TEST(WorldScreens, EachWorldAfterThreeSecondsLooksLikeARun) {
  if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY; run under scripts/with-display";
  std::string error;
  screens_test::Screen screen;
  ASSERT_TRUE(screens_test::openScreen(screen, error)) << error;
  auto& window = screen.window;
  const auto* font = &screen.font;

  const std::filesystem::path out = screens_test::screensFolder();

  for (std::string_view world : names::scene::kWorlds) {
    const std::string name(world);
    scenes_test::WorldRun w(name, {}, 3, true);
    auto* win = window.get();
    auto renderer = platform::gl::Renderer::create(
        w.engine, win->dialect(), *font, [win] { return win->drawableSize(); }, error);
    ASSERT_TRUE(renderer) << error;
    auto& hook = w.engine.system<platform::gl::RenderHook>();
    hook.attach(renderer.get());
    w.run(180);
    const auto size = win->drawableSize();
    const platform::RgbaImage img = platform::gl::readFramebuffer(size.width, size.height);
    const auto stats = renderer->lastFrame();
    hook.attach(nullptr);
    auto png = platform::encodePng(img);
    std::ofstream(out / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    ASSERT_EQ(img.width, 540) << name;
    ASSERT_EQ(img.height, 960) << name;
    EXPECT_GT(screens_test::distinctColours(img), 200u) << name;
    // Top bar: the coin icon (gold) and the distance digits (white).
    EXPECT_GT(count(img, {20, 15, 70, 65},
                    [](int r, int g, int b) { return r > 190 && g > 140 && b < 110; }),
              150)
        << name;
    EXPECT_GT(count(img, {220, 20, 450, 75},
                    [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }),
              300)
        << name;
    // The runner's red shirt in the middle of the picture.
    EXPECT_GT(count(img, {180, 280, 360, 600},
                    [](int r, int g, int b) { return r > 150 && g < 100 && b < 100; }),
              400)
        << name;
    // The track fills the bottom centre: one surface, not the clear colour behind the world.
    const int trackLike = count(img, {200, 860, 340, 950}, [&](int r, int g, int b) {
      auto c = img.at(270, 905);
      return std::abs(r - c[0]) < 40 && std::abs(g - c[1]) < 40 && std::abs(b - c[2]) < 40;
    });
    EXPECT_GT(trackLike, 140 * 90 * 8 / 10) << name;
    EXPECT_GT(stats.drawCalls, 10) << name;
    EXPECT_LT(stats.drawCalls, 150) << name;
  }
}
