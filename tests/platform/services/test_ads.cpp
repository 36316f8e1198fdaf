// The house-ad stand-in of the advertising service.
#include <gtest/gtest.h>

#include "platform/services/ads.h"

using namespace platform;

namespace {
void run(HouseAds& ads, float seconds, float dt = 0.1f) {
  for (float t = 0; t < seconds - 1e-4f; t += dt) ads.update(dt);
}
}  // namespace

TEST(HouseAds, LoadsShortlyAfterStartAndShowsOnlyALoadedAd) {
  HouseAds ads;
  EXPECT_TRUE(ads.loading());
  ads.showFullScreen();  // too early: nothing shows, the running request is enough
  EXPECT_FALSE(ads.shown());
  EXPECT_EQ(ads.requests(), 1);
  run(ads, 1.0f);  // an ad loads a second after its request
  EXPECT_TRUE(ads.loaded());
  ads.showFullScreen();
  EXPECT_TRUE(ads.shown());
  EXPECT_FALSE(ads.loaded());
  EXPECT_FLOAT_EQ(ads.timeLeft(), 5.0f);
  ads.showFullScreen();  // already on screen
  EXPECT_EQ(ads.shows(), 1);
}

TEST(HouseAds, ClosingRequestsTheNextAdWhichLoadsLater) {
  HouseAds ads;
  run(ads, 1.0f);
  ads.showFullScreen();
  run(ads, 2.0f);
  EXPECT_TRUE(ads.shown());
  ads.close();
  EXPECT_FALSE(ads.shown());
  EXPECT_EQ(ads.timeLeft(), 0.0f);
  EXPECT_EQ(ads.requests(), 2);
  ads.showFullScreen();
  EXPECT_FALSE(ads.shown());
  run(ads, 1.0f);  // an ad loads a second after its request
  ads.showFullScreen();
  EXPECT_TRUE(ads.shown());
  EXPECT_EQ(ads.shows(), 2);
}

TEST(HouseAds, ThePanelClosesItselfAfterFiveSeconds) {
  HouseAds ads;
  run(ads, 1.0f);
  ads.showFullScreen();
  run(ads, 4.9f);
  EXPECT_TRUE(ads.shown());
  EXPECT_NEAR(ads.timeLeft(), 0.1f, 1e-3f);
  run(ads, 0.2f);
  EXPECT_FALSE(ads.shown());
  EXPECT_TRUE(ads.loading());
}

TEST(FakeAds, ShowsWhenLoadedElseCountsARequest) {
  FakeAds ads;
  ads.showFullScreen();
  EXPECT_EQ(ads.requests, 1);
  ads.loaded = true;
  ads.showFullScreen();
  EXPECT_EQ(ads.shows, 1);
  EXPECT_FALSE(ads.loaded);
}
