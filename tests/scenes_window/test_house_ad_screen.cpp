// The house ad drawn as the player sees it at a game over, in a hidden window at phone size:
// an opaque full-screen panel (none of the world shows through), the gold "AD" badge at the top
// left, the countdown and the red close button at the top right, and the ad's card between.
// The picture is kept in the build folder ("screens/HouseAd.png") for a person to look at.
#include <gtest/gtest.h>

#include "platform/services/ads.h"
#include "platform/services/capture.h"
#include "platform/services/service_pump.h"
#include "scenes/world_fixture.h"
#include "scenes_window/picture_checks.h"
#include "scenes_window/screen_fixture.h"
#include "social/full_screen_ad.h"
#include "support/run_until.h"

using HouseAdScreen = screens_test::ScreenTest;
using screens_test::count;

TEST_F(HouseAdScreen, AFullScreenPanelWithBadgeCountdownAndCloseButton) {
  scenes_test::WorldRun w("FarmWorld", {"BlockMiddle"}, 3);
  auto& ads = static_cast<platform::HouseAds&>(
      w.engine.services().set<platform::Ads>(std::make_unique<platform::HouseAds>()));
  w.engine.system<platform::ServicePump>();
  screens_test::Drawing d(screen, w.engine, error);
  ASSERT_TRUE(d) << error;
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return w.engine.find("GameOverPanel") != nullptr; }, 1200, "the game over"));
  // Whatever the game over rolled, the ad is shown now, as one game over in three shows it.
  if (!ads.shown()) social::showFullScreenAd(w.engine);
  ASSERT_TRUE(ads.shown());
  w.run(30);
  const platform::RgbaImage img = d.keep("HouseAd");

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
