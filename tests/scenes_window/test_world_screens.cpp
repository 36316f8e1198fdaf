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
