// The house ad at the game over, as the player meets it: about one game over in three shows it
// full screen over the game-over panel, counting down; the close button or the count ends it,
// the game-over panel is there beneath, and the next ad is asked for.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/ads.h"
#include "platform/services/service_pump.h"
#include "platform/systems/ui.h"
#include "scenes/hud/house_ad_panel.h"
#include "scenes/world_fixture.h"
#include "support/run_until.h"

using scenes_test::WorldRun;

namespace {

bool shown(WorldRun& w, const char* name) { return w.engine.find(name) != nullptr; }

std::string countdown(WorldRun& w) {
  platform::GameObject* o = w.engine.find("HouseAdCountdownFace");
  auto* text = o ? o->getComponent<platform::Text>() : nullptr;
  return text ? text->text() : "(no countdown)";
}

// A run that dies at its first block with no potato; true when its game over rolled the ad.
struct GameOver {
  WorldRun w;
  platform::HouseAds& ads;
  bool rolledAd = false;
  explicit GameOver(std::uint64_t seed)
      : w("FarmWorld", {"BlockMiddle"}, seed),
        ads(static_cast<platform::HouseAds&>(
            w.engine.services().set<platform::Ads>(std::make_unique<platform::HouseAds>()))) {
    // As the app sets it up: the service loads and counts down on the engine's real time.
    w.engine.system<platform::ServicePump>();
    EXPECT_TRUE(testing_support::runUntil(
        w.runner, [&] { return shown(w, "GameOverPanel"); }, 1200, "the game over"));
    rolledAd = w.engine.log().contains("selected number 2");
    w.run(1);
  }
};

}  // namespace

TEST(HouseAd, OneGameOverInThreeShowsItOverThePanelWithACountdown) {
  int withAd = 0;
  for (std::uint64_t seed = 1; seed <= 9; ++seed) {
    SCOPED_TRACE(seed);
    GameOver g(seed);
    EXPECT_TRUE(shown(g.w, "GameOverPanel"));
    EXPECT_EQ(shown(g.w, "HouseAdPanel"), g.rolledAd);
    if (!g.rolledAd) continue;
    ++withAd;
    EXPECT_EQ(countdown(g.w), "CLOSES IN 5");
    g.w.run(150);
    EXPECT_EQ(countdown(g.w), "CLOSES IN 3");
    // It closes by itself at the end of its count; the game over is there beneath.
    ASSERT_TRUE(testing_support::runUntil(
        g.w.runner, [&] { return !shown(g.w, "HouseAdPanel"); }, 200, "the ad to close itself"));
    EXPECT_TRUE(shown(g.w, "GameOverPanel"));
    EXPECT_EQ(g.ads.shows(), 1);
  }
  EXPECT_GE(withAd, 1);
  EXPECT_LE(withAd, 6);
}

TEST(HouseAd, TheCloseButtonEndsItAndPressesDoNotReachTheGameOverBeneath) {
  std::uint64_t seed = 1;
  for (; seed <= 30; ++seed) {
    GameOver probe(seed);
    if (probe.rolledAd) break;
  }
  ASSERT_LE(seed, 30u) << "no seed rolled the ad";
  GameOver g(seed);
  ASSERT_TRUE(shown(g.w, "HouseAdPanel"));
  const int requests = g.ads.requests();
  // The play-again button lies under the ad: a press there must not restart the run.
  ASSERT_TRUE(g.w.tap("GameOverRestart"));
  g.w.run(2);
  EXPECT_EQ(g.w.engine.scenes().activeName(), "TestFarmWorld");
  EXPECT_TRUE(shown(g.w, "HouseAdPanel"));
  ASSERT_TRUE(g.w.tap("HouseAdClose"));
  EXPECT_FALSE(shown(g.w, "HouseAdPanel"));
  EXPECT_FALSE(g.ads.shown());
  EXPECT_EQ(g.ads.requests(), requests + 1) << "the next ad is asked for";
  EXPECT_TRUE(shown(g.w, "GameOverPanel"));
}

TEST(HouseAd, CountdownRoundsUpAndNeverShowsZero) {
  using scenes::HouseAdPanel;
  EXPECT_EQ(HouseAdPanel::countdownText(5), "CLOSES IN 5");
  EXPECT_EQ(HouseAdPanel::countdownText(4.01f), "CLOSES IN 5");
  EXPECT_EQ(HouseAdPanel::countdownText(0.2f), "CLOSES IN 1");
  EXPECT_EQ(HouseAdPanel::countdownText(0), "CLOSES IN 1");
}
