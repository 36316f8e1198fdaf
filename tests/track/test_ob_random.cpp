// What each segment shows: one coin line, a power-up one time in three, air coins in flight.
#include <gtest/gtest.h>

#include <array>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "run/run_state.h"
#include "support/track_segments.h"
#include "track/ob_random.h"

using namespace platform;

namespace {

// Spawns track segments one at a time in a scene that holds just a runner, and checks which of
// their coin lines, power-ups and air coins are active. A segment makes its random choices on the
// frame after it is spawned, so each test steps the runner before it looks. Air coins depend on
// the run flags and on how far the segment is from the runner, and tests change both directly. The
// random picks are judged by their totals over many segments.
struct PickupScene {
  Engine engine{{.seed = 11, .logToStderr = false}};
  HeadlessRunner runner{engine, 1.0f / 60.0f};
  Handle<GameObject> player;

  PickupScene() {
    engine.scenes().registerSimple("Pickups",
                                   [this](Engine& e) { player = fixtures::makeRunner(e); });
    engine.scenes().load("Pickups");
    runner.step();
  }

  // A segment made now; its choices are made at the next frame.
  track::ObRandom& spawn(const Prefab& p, Vec3 at = {0, 0, 0}) {
    // The returned reference belongs to the spawned object, so it must not be used once that
    // object is destroyed. The quaternion is the identity, w first.
    return *engine.instantiate(p, at, Quat(1, 0, 0, 0)).getComponent<track::ObRandom>();
  }
  static int shownCount(const std::vector<track::ObRandom::Object>& v) {
    int n = 0;
    for (auto& o : v) n += o->activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST(ObRandom, EachSegmentShowsExactlyOneCoinLineAndNoPowerUpWhenItHasNone) {
  PickupScene s;
  const Prefab seg = fixtures::pickupSegment({.coinLines = 3, .powerUps = 0});
  std::array<int, 3> picked{};
  constexpr int kSegments = 1500;
  for (int i = 0; i < kSegments; ++i) {
    auto& ob = s.spawn(seg);
    s.runner.step();
    // Stops the test at the first bad segment, since the totals below mean nothing unless each
    // segment shows one line.
    ASSERT_EQ(PickupScene::shownCount(ob.coinLine), 1);
    for (int k = 0; k < 3; ++k)
      picked[static_cast<std::size_t>(k)] += ob.coinLine[static_cast<std::size_t>(k)]->activeSelf();
    EXPECT_FALSE(ob.airCoin->activeSelf());
    // Removed before the next spawn, so that 1500 segments do not pile up and all get updated
    // every frame.
    s.engine.destroy(ob.gameObject());
  }
  // An even draw gives 500 per line with a standard deviation of about 18, so 75 leaves roughly
  // four deviations of room.
  for (int n : picked) EXPECT_NEAR(n, kSegments / 3, 75);
}

TEST(ObRandom, PowerUpShowsInAboutOneThirdOfSegments) {
  PickupScene s;
  const Prefab seg = fixtures::pickupSegment({.coinLines = 2, .powerUps = 4});
  constexpr int kSegments = 3000;
  int withPowerUp = 0;
  std::array<int, 4> picked{};
  for (int i = 0; i < kSegments; ++i) {
    auto& ob = s.spawn(seg);
    s.runner.step();
    const int shown = PickupScene::shownCount(ob.powerUp);
    // None is the usual result here; two at once would break the rule that a segment offers a
    // single power-up.
    ASSERT_LE(shown, 1);
    withPowerUp += shown;
    for (std::size_t k = 0; k < picked.size(); ++k) picked[k] += ob.powerUp[k]->activeSelf();
    EXPECT_EQ(PickupScene::shownCount(ob.coinLine), 1);
    s.engine.destroy(ob.gameObject());
  }
  // One in three of 3000 is 1000, with a standard deviation near 26. The share for each of the
  // four kinds is then about 250, measured against the number actually shown.
  EXPECT_NEAR(withPowerUp, kSegments / 3, 90);
  // Whichever shows is drawn evenly from the segment's power-ups.
  for (int n : picked) EXPECT_NEAR(n, withPowerUp / 4, 80);
}

TEST(ObRandom, SegmentWithoutCoinLinesShowsNothing) {
  PickupScene s;
  auto& ob = s.spawn(fixtures::pickupSegment({.coinLines = 0, .powerUps = 0}));
  s.runner.run(2);
  EXPECT_TRUE(ob.coinLine.empty());
  EXPECT_FALSE(ob.airCoin->activeSelf());
}

TEST(ObRandom, AirCoinsShowBetween28And200OnlyDuringAFlight) {
  struct Case {
    const char* what;
    float ahead;
    bool flying;
    bool atHeight;
    bool shown;
  };
  // Showing needs a flight, flight height and a distance strictly between 28 and 200, so both end
  // values count as outside. Each later row breaks one of these conditions and leaves the others
  // met.
  const Case cases[] = {
      {"100 ahead at flight height", 100, true, true, true},
      {"250 ahead", 250, true, true, false},
      {"20 ahead, not shown before", 20, true, true, false},
      {"exactly 28 ahead", 28, true, true, false},
      {"exactly 200 ahead", 200, true, true, false},
      {"100 ahead below flight height", 100, true, false, false},
      {"100 ahead without a flight", 100, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PickupScene s;
    auto& rs = run::runState(s.engine);
    rs.iPlane = c.flying;
    rs.coinIsVisible = c.atHeight;
    auto& ob = s.spawn(fixtures::pickupSegment(), {0, 0, c.ahead});
    s.runner.run(2);
    EXPECT_EQ(ob.airCoin->activeSelf(), c.shown);
  }
}

TEST(ObRandom, ShownAirCoinsStayUntilTooFarOrTheFlightEnds) {
  PickupScene s;
  auto& rs = run::runState(s.engine);
  // This flight is flagged by iFly, whereas the table above uses iPlane; either one counts as a
  // flight.
  rs.iFly = true;
  rs.coinIsVisible = true;
  auto& ob = s.spawn(fixtures::pickupSegment(), {0, 0, 100});
  s.runner.run(2);
  ASSERT_TRUE(ob.airCoin->activeSelf());

  // Closer than 28 and no longer at flight height: still shown.
  s.player->transform().setPosition({0, 0, 90});
  rs.coinIsVisible = false;
  s.runner.step();
  EXPECT_TRUE(ob.airCoin->activeSelf());

  // The flight ends: hidden on the next frame.
  rs.iFly = false;
  s.runner.step();
  EXPECT_FALSE(ob.airCoin->activeSelf());

  // A new flight at height, but the segment is now more than 200 behind.
  rs.iFly = true;
  rs.coinIsVisible = true;
  // The runner is at 350 and the segment at 100. The coins were hidden by the end of the last
  // flight, so they would have to meet the full showing rule again.
  s.player->transform().setPosition({0, 0, 100 + 250});
  s.runner.step();
  EXPECT_FALSE(ob.airCoin->activeSelf());
}
