// The services move with the frame loop: HTTP and ads after input, the store's commit at the end.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/services/ads.h"
#include "platform/services/http.h"
#include "platform/services/prefs.h"
#include "platform/services/service_pump.h"
#include "platform/services/service_set.h"

using namespace platform;

TEST(ServicePump, CommitsAFramesWritesOnceAndPollsRequestsEachFrame) {
  Engine engine({.seed = 1, .logToStderr = false});
  installServices(engine, standInServices());
  auto& prefs = engine.services().need<PrefsStore>();
  auto& http = engine.services().need<Http>();

  // The casts in this test hold because standInServices installs FakeHttp and MemoryPrefs. The
  // canned answer is in place before the request for the same address is made.
  static_cast<FakeHttp&>(http).answer("http://t.test/", 200, "now");
  HttpHandle r = http.get("http://t.test/");
  prefs.setInt("a", 1);
  prefs.setInt("b", 2);
  // The first step finishes the request and commits both writes together. The second has nothing
  // new to write, so the count must still be 1.
  engine.step();
  EXPECT_TRUE(r->done());
  EXPECT_EQ(r->text(), "now");
  engine.step();
  EXPECT_EQ(static_cast<MemoryPrefs&>(prefs).commits(), 1);
}

TEST(ServicePump, TheAdPanelCountsRealTimeWhileTheGameIsPaused) {
  Engine engine({.seed = 1, .logToStderr = false});
  installServices(engine, standInServices());
  auto& ads = static_cast<HouseAds&>(engine.services().need<Ads>());
  // Scaled time now stands still. A panel counting it would never load in the 62 steps below, nor
  // close in the 302 after them, which are two more than 5 s at 60 steps a second.
  engine.time().setTimeScale(0);
  for (int i = 0; i < 62; ++i) engine.step();  // a little over the load time
  ASSERT_TRUE(ads.loaded());
  ads.showFullScreen();
  for (int i = 0; i < 5 * 60 + 2; ++i) engine.step();
  EXPECT_FALSE(ads.shown());
}
