// The full-screen ad call: shows a loaded ad, else requests one; always returns at once.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/services/ads.h"
#include "social/full_screen_ad.h"

using namespace platform;

TEST(FullScreenAd, GoesToTheEnginesAdService) {
  Engine engine({.seed = 1, .logToStderr = false});
  auto& ads = static_cast<FakeAds&>(engine.services().set<Ads>(std::make_unique<FakeAds>()));
  ads.loaded = true;
  social::showFullScreenAd(engine);
  EXPECT_EQ(ads.shows, 1);
}

// Every front end sets one up, so none is a broken set-up: it stops, in any build.
TEST(FullScreenAdDeathTest, WithoutAnAdServiceStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Engine engine({.seed = 1, .logToStderr = false});
        social::showFullScreenAd(engine);
      },
      "no .*Ads.* is set up");
}
