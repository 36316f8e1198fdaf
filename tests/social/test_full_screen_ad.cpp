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
  EXPECT_FALSE(engine.log().contains("no advertising service"));
}

TEST(FullScreenAd, WithoutAnAdServiceOnlyLogs) {
  Engine engine({.seed = 1, .logToStderr = false});
  social::showFullScreenAd(engine);
  EXPECT_TRUE(engine.log().contains("no advertising service"));
}
