// The house ad drawn as the player sees it at a game over, in a hidden window at phone size:
// an opaque full-screen panel (none of the world shows through), the gold "AD" badge at the top
// left, the countdown and the red close button at the top right, and the ad's card between.
// The picture is kept in the build folder ("screens/HouseAd.png") for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/ads.h"
#include "platform/capture.h"
#include "platform/gl/gl_capture.h"
#include "platform/gl/renderer.h"
#include "platform/run_until.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/window.h"
#include "platform/service_pump.h"
#include "scenes/world_fixture.h"
#include "scenes_window/picture_checks.h"
#include "sdl/gl_fixture.h"
#include "social/full_screen_ad.h"

namespace {

struct Region {
  int x0, y0, x1, y1;
};

// Pixels of the region whose colour passes; rows count from the top of the picture.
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

TEST(HouseAdScreen, AFullScreenPanelWithBadgeCountdownAndCloseButton) {
  if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY; run under scripts/with-display";
  std::string error;
  screens_test::Screen screen;
  ASSERT_TRUE(screens_test::openScreen(screen, error)) << error;
  auto& window = screen.window;
  const auto* font = &screen.font;

  scenes_test::WorldRun w("FarmWorld", {"BlockMiddle"}, 3);
  auto& ads = static_cast<platform::HouseAds&>(
      w.engine.services().set<platform::Ads>(std::make_unique<platform::HouseAds>()));
  w.engine.system<platform::ServicePump>();
  auto* win = window.get();
  auto renderer = platform::gl::Renderer::create(
      w.engine, win->dialect(), *font, [win] { return win->drawableSize(); }, error);
  ASSERT_TRUE(renderer) << error;
  auto& hook = w.engine.system<platform::gl::RenderHook>();
  hook.attach(renderer.get());
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return w.engine.find("GameOverPanel") != nullptr; }, 1200, "the game over"));
  // Whatever the game over rolled, the ad is shown now, as one game over in three shows it.
  if (!ads.shown()) social::showFullScreenAd(w.engine);
  ASSERT_TRUE(ads.shown());
  w.run(30);
  const auto size = win->drawableSize();
  const platform::RgbaImage img = platform::gl::readFramebuffer(size.width, size.height);
  hook.attach(nullptr);

  const std::filesystem::path out = screens_test::screensFolder();
  auto png = platform::encodePng(img);
  std::ofstream(out / "HouseAd.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);
  // The backdrop: the corners below the top bar are the panel's dark violet, not the world.
  auto backdrop = [](int r, int g, int b) { return r < 40 && g < 30 && b > 25 && b < 70; };
  EXPECT_EQ(count(img, {0, 200, 20, 940}, backdrop), 20 * 740);
  EXPECT_EQ(count(img, {520, 200, 540, 940}, backdrop), 20 * 740);
  // The gold badge at the top left and the red close button at the top right.
  EXPECT_GT(count(img, {25, 30, 85, 65},
                  [](int r, int g, int b) { return r > 200 && g > 160 && b < 110; }),
            600);
  EXPECT_GT(count(img, {455, 20, 525, 75},
                  [](int r, int g, int b) { return r > 180 && g < 110 && b < 120; }),
            1000);
  // The countdown's white letters left of the close button.
  EXPECT_GT(count(img, {250, 35, 440, 60},
                  [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }),
            300);
  // The card: its gold rim and violet face fill the middle.
  EXPECT_GT(count(img, {60, 250, 480, 800},
                  [](int r, int g, int b) { return r > 70 && r < 120 && g < 70 && b > 150; }),
            60000);
}
