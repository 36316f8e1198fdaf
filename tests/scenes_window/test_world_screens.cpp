// Each world drawn in a hidden window after three seconds of autoplay, and the picture checked
// for its structure: the interface's top bar with the coin icon and the distance digits, the
// runner in the middle, the track below, a varied scene, and a modest number of draw calls.
// The pictures are kept in the build folder ("screens/") for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "names/scene_names.h"
#include "platform/services/capture.h"
#include "scenes/world/theme.h"
#include "scenes/world_fixture.h"
#include "scenes_window/picture_checks.h"
#include "scenes_window/screen_fixture.h"

using WorldScreens = screens_test::ScreenTest;
using screens_test::count;

TEST_F(WorldScreens, EachWorldAfterThreeSecondsLooksLikeARun) {
  for (std::string_view world : names::scene::kWorlds) {
    const std::string name(world);
    scenes_test::WorldRun w(name, {}, 3, true);
    screens_test::Drawing d(screen, w.engine, error);
    ASSERT_TRUE(d) << error;
    w.run(180);
    const platform::RgbaImage img = d.keep(name);
    const auto stats = d.renderer().lastFrame();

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

// Phones taller than 16 : 9 (19.5 : 9 at 390 x 844, 20 : 9 at 432 x 960) see the run as 16 : 9
// does: the runner as wide and as high over the bottom edge, in widths of the screen, and the
// interface's coin and pause button inside its corners; the height over goes to the track ahead.
TEST_F(WorldScreens, OnTallPhonesTheRunnerAndTheInterfaceSitAsOn16By9) {
  struct Shape {
    const char* name;
    platform::gl::WindowSize size;
  };
  const Shape shapes[] = {{"16x9", {540, 960}}, {"19.5x9", {390, 844}}, {"20x9", {432, 960}}};
  // The runner's shirt: its lowest row over the bottom edge and its width, both in widths.
  struct Seen {
    float bottom = 0, width = 0;
  };
  Seen reference;
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    screens_test::Screen tall;
    ASSERT_TRUE(screens_test::openScreen(tall, error, shape.size)) << error;
    scenes_test::WorldRun w("FarmWorld", {}, 3, true);
    w.engine.input().setScreenSize(shape.size.width, shape.size.height);
    screens_test::Drawing d(tall, w.engine, error);
    ASSERT_TRUE(d) << error;
    w.run(180);
    const platform::RgbaImage img = d.keep(std::string("FarmWorld_") + shape.name);
    ASSERT_EQ(img.width, shape.size.width);
    ASSERT_EQ(img.height, shape.size.height);
    int lowest = -1, left = img.width, right = -1;
    for (int y = img.height / 4; y < img.height; ++y)
      for (int x = img.width / 4; x < img.width * 3 / 4; ++x) {
        auto p = img.at(x, y);
        if (p[0] > 150 && p[1] < 100 && p[2] < 100) {
          lowest = std::max(lowest, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    ASSERT_GE(lowest, 0) << "the runner's shirt";
    const float w0 = static_cast<float>(img.width);
    const Seen seen{static_cast<float>(img.height - lowest) / w0,
                    static_cast<float>(right - left) / w0};
    if (std::string(shape.name) == "16x9") reference = seen;
    EXPECT_NEAR(seen.bottom, reference.bottom, 0.03f) << "over the bottom edge";
    EXPECT_NEAR(seen.width, reference.width, 0.03f);
    // The coin of the top left pill and the blue pause button of the top right, on screen.
    const auto [cx, cy] = d.at("CoinIcon");
    EXPECT_GT(count(img, {cx - 8, cy - 8, cx + 8, cy + 8},
                    [](int r, int g, int b) { return r > 190 && g > 140 && b < 110; }),
              60);
    const auto [px, py] = d.at("PauseButton");
    EXPECT_LT(px + 25, img.width);
    EXPECT_GT(py - 25, 0);
    EXPECT_GT(count(img, {px - 20, py - 20, px + 20, py + 20},
                    [](int r, int, int b) { return b > 170 && r < 120; }),
              400);
  }
}
