// Head-on deaths, the shield phase, lava, falls, distance and speed-ups, carpet and plane.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/phone.h"
#include "support/run_world.h"

using fixtures::RunHarness;

TEST(HeadOn, KillsOutsideAChase) {
  RunHarness h;
  // The opening chase has to be over first, as this test is about a hit outside one.
  ASSERT_TRUE(h.outlastChase());
  fixtures::obstacle(h.engine, 0, h.z() + 2);
  h.seconds(1);
  EXPECT_TRUE(h.state().iDie);
  EXPECT_FALSE(h.state().zombieFollow);  // a head-on hit is no stumble
  EXPECT_EQ(h.soundsAsked(), std::vector<std::string>{"Hit"});
  EXPECT_EQ(h.anim().stateName(), "Die");
  EXPECT_TRUE(h.engine.find("DieEffect"));
  // Dead: no forward motion, no distance.
  const float z = h.z();
  const float distance = h.state().Distance;
  h.seconds(1);
  EXPECT_EQ(h.z(), z);
  EXPECT_EQ(h.state().Distance, distance);
}

// The waits bracket the four seconds: one frame plus 3.8 s leaves the shield up, and 0.4 s more
// takes it past its end. The obstacle stays in place throughout, which is why the death follows
// within two frames.
TEST(HeadOn, NoDeathInTheShieldPhaseWhichLastsFourSeconds) {
  RunHarness h;
  ASSERT_TRUE(h.outlastChase());
  h.state().SaveMe = true;  // as a save-me does
  fixtures::obstacle(h.engine, 0, h.z() + 2);
  h.step();
  EXPECT_EQ(h.anim().stateName(), "Run");
  EXPECT_TRUE(h.engine.find("ShieldEffect"));
  h.seconds(3.8f);
  EXPECT_FALSE(h.state().iDie);
  EXPECT_TRUE(h.state().SaveMe);
  h.seconds(0.4f);
  EXPECT_FALSE(h.state().SaveMe);
  EXPECT_FALSE(h.engine.find("ShieldEffect"));
  // Pressed against the block, the runner dies as soon as the shield is gone.
  h.step(2);
  EXPECT_TRUE(h.state().iDie);
}

// Both flags are raised before the frame runs. The shield clears iDie early enough that the death
// effect is never created.
TEST(HeadOn, TheShieldPhaseHoldsTheDeathFlagClear) {
  RunHarness h;
  h.state().iDie = true;
  h.state().SaveMe = true;
  h.step();
  EXPECT_FALSE(h.state().iDie);
  EXPECT_FALSE(h.engine.find("DieEffect"));
}

TEST(Lava, OnceStumblesTwiceKills) {
  RunHarness h;
  ASSERT_TRUE(h.outlastChase());
  // Narrower than one physics tick of travel, so a single ray sees it.
  fixtures::lava(h.engine, h.z() + 1, 0.1f);
  fixtures::lava(h.engine, h.z() + 5, 0.1f);
  // At roughly 7 units a second, 0.3 s covers about 2 units: past the strip at 1 and short of the
  // one at 5. The first strip only sets off the chase, with no sound.
  h.seconds(0.3f);
  EXPECT_TRUE(h.state().zombieFollow);
  EXPECT_FALSE(h.state().iDie);
  EXPECT_EQ(h.anim().stateName(), "Lava");
  EXPECT_TRUE(h.soundsAsked().empty());
  // Some 4 units more bring the runner over the second strip while the chase from the first is
  // still on, and that kills with a single "Hit".
  h.seconds(0.6f);
  EXPECT_TRUE(h.state().iDie);
  EXPECT_EQ(h.soundsAsked(), std::vector<std::string>{"Hit"});
}

TEST(Lava, TheShieldTakesATouchWithoutAStumbleOrAChase) {
  struct Case {
    const char* what;
    bool shield;
    bool chase;  // a chase already on when the runner meets the slab
    bool chaseAfter;
    bool lavaClip;
    bool dies;
  };
  const Case cases[] = {
      {"shield, no chase", true, false, false, false, false},
      {"shield, in a chase", true, true, true, false, false},
      {"no shield, no chase: a stumble", false, false, true, true, false},
      {"no shield, in a chase", false, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunHarness h;
    ASSERT_TRUE(h.outlastChase());
    h.state().SaveMe = c.shield;
    h.state().zombieFollow = c.chase;
    fixtures::lava(h.engine, h.z() + 1, 0.1f);
    h.seconds(0.3f);
    EXPECT_EQ(h.state().zombieFollow, c.chaseAfter);
    EXPECT_EQ(h.anim().stateName() == "Lava", c.lavaClip) << h.anim().stateName();
    EXPECT_EQ(h.state().iDie, c.dies);
    if (!c.shield) continue;
    // Past the shield, no chase is left over from the touch: the next stumble is only a stumble.
    ASSERT_TRUE(testing_support::runUntil(
        h, [&] { return !h.state().SaveMe; }, 300, "the shield phase to end"));
    if (!c.chase) {
      EXPECT_FALSE(h.state().zombieFollow);
    }
    EXPECT_FALSE(h.state().iDie);
  }
}

// The floor stops at z = 6, so the runner drops off it during outlastChase. A death by height sets
// iDie and nothing else that a head-on death brings: no sound, no Die state or clip, no effect.
TEST(Fall, BelowSevenKillsWithoutHit) {
  fixtures::HarnessOptions gap;
  gap.floorEnd = 6;
  RunHarness h(gap);
  ASSERT_TRUE(h.outlastChase());
  EXPECT_TRUE(h.state().iDie);
  EXPECT_LT(h.body().position().y, -7);
  EXPECT_TRUE(h.soundsAsked().empty());
  EXPECT_NE(h.anim().stateName(), "Die");
  EXPECT_FALSE(h.clips().isPlaying("Die"));
  EXPECT_FALSE(h.engine.find("DieEffect"));
}

// A death vibrates once, however it comes (a fall is seen at every tick it lasts).
TEST(Death, VibratesOnceHeadOnOrFalling) {
  for (const bool fall : {false, true}) {
    fixtures::HarnessOptions options;
    if (fall) options.floorEnd = 6;
    RunHarness h(options);
    auto& phone = static_cast<platform::FakePhone&>(
        h.engine.services().set<platform::Phone>(std::make_unique<platform::FakePhone>()));
    ASSERT_TRUE(h.outlastChase());
    if (!fall) fixtures::obstacle(h.engine, 0, h.z() + 2);
    h.seconds(1);
    ASSERT_TRUE(h.state().iDie);
    EXPECT_EQ(phone.vibrations, std::vector<int>{80}) << (fall ? "a fall" : "head on");
  }
}

TEST(Distance, GrowsWithSpeedAndStopsWhilePaused) {
  RunHarness h;
  const float d0 = h.state().Distance;
  const float z0 = h.z();
  h.seconds(1);
  // Distance grows by a sixth of the speed per second, about 0.583 at 3.5, while the body moves at
  // twice the speed, 7 units.
  EXPECT_NEAR(h.state().Distance - d0, 3.5f / 6, 1e-3f);
  EXPECT_NEAR(h.z() - z0, 7, 0.01f);
  // The pause flag alone stops the count; motion comes before that check and still runs.
  h.state().pause = true;
  const float d1 = h.state().Distance;
  const float z1 = h.z();
  // Six frames are a tenth of a second, hence 0.7 units of motion.
  h.step(6);
  EXPECT_EQ(h.state().Distance, d1);
  EXPECT_NEAR(h.z() - z1, 0.7f, 0.01f);
  h.engine.time().setTimeScale(0);
  h.seconds(1);
  EXPECT_EQ(h.state().Distance, d1);
}

TEST(Distance, SpeedUpsComeAtDoublingDistances) {
  RunHarness h;
  std::vector<float> at;
  std::vector<float> speeds;
  float speed = h.state().speed;
  ASSERT_TRUE(testing_support::runUntil(
      [&] {
        h.step();
        if (h.state().speed != speed) {
          speed = h.state().speed;
          at.push_back(h.state().Distance);
          speeds.push_back(speed);
        }
      },
      [&] { return at.size() == 4; }, 4000, "four speed-ups"));
  const float thresholds[] = {2.5f, 5, 10, 20};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_GT(at[i], thresholds[i]);
    // The change is seen on the first frame past the threshold. At 4.7, the speed before the last
    // step, a frame adds about 0.013, so 0.02 allows for one frame but not two.
    EXPECT_LT(at[i], thresholds[i] + 0.02f);
    EXPECT_NEAR(speeds[i], 3.5f + 0.4f * static_cast<float>(i + 1), 1e-4f);
  }
  EXPECT_EQ(h.controller().speedAddDistance, 40);
}

TEST(Distance, SpeedIsCappedAtThirty) {
  RunHarness h;
  h.state().speed = 29.8f;
  // 29.8 + 0.4 would be 30.2 and is cut to 30. The threshold still doubles on each call, capped or
  // not: 2.5, 5, 10.
  h.controller().AddSpeed();
  EXPECT_EQ(h.state().speed, 30);
  h.controller().AddSpeed();
  EXPECT_EQ(h.state().speed, 30);
  EXPECT_EQ(h.controller().speedAddDistance, 10);
}

TEST(Magnet, ShowsAndRunsOutAtItsDuration) {
  RunHarness h(fixtures::withStored({{"m_LvL", 3}}));
  EXPECT_EQ(h.state().magnetTime, 25);
  h.state().iMagnet = true;
  h.step();
  EXPECT_TRUE(h.engine.find("Magnet"));
  // One frame plus 24.9 s stays just inside the 25 s that the stored level gives; the next 0.2 s
  // goes over it.
  h.seconds(24.9f);
  EXPECT_TRUE(h.state().iMagnet);
  h.seconds(0.2f);
  EXPECT_FALSE(h.state().iMagnet);
  EXPECT_EQ(h.state().cM, 0);
  EXPECT_FALSE(h.engine.find("Magnet"));
}

namespace {

// Rates stay 0 unless the flight reaches its holding height, so a flight that never gets there
// fails the rate checks too.
struct FlightLog {
  int flightFrames = 0;
  float maxY = -100;
  bool heldAtEleven = false;
  bool sawCoinsVisible = false;
  float distanceRate = 0;  // per second, measured at flight height
  float forwardRate = 0;
};

// Runs a flight from its switch to the landing and records what it did.
FlightLog fly(RunHarness& h, bool plane) {
  FlightLog log;
  (plane ? h.state().iPlane : h.state().iFly) = true;
  auto flying = [&] { return plane ? h.state().iPlane : h.state().iFly; };
  auto frame = [&] {
    const float d = h.state().Distance;
    const float z = h.z();
    h.step();
    const float y = h.body().position().y;
    log.maxY = std::max(log.maxY, y);
    // The exact comparison works because the body is held at precisely 11, not near it. Each such
    // frame overwrites the rates, leaving those of the last one, scaled from one frame to a
    // second.
    if (y == 11) {
      log.heldAtEleven = true;
      log.distanceRate = (h.state().Distance - d) * 60;
      log.forwardRate = (h.z() - z) * 60;
    }
    log.sawCoinsVisible |= h.state().coinIsVisible;
  };
  // The limit of 3000 frames is 50 s, about twice the longest flight tested here. The frames used
  // are written to the log through the last argument.
  EXPECT_TRUE(testing_support::runUntil(
      frame, [&] { return !flying(); }, 3000, "the flight to end", &log.flightFrames));
  return log;
}

}  // namespace

TEST(Flight, CarpetLastsFlyTimePlusThreePointOneAndEndsInAShield) {
  RunHarness h;
  h.step();
  h.state().speed = 3.5f;
  h.controller().speedAddDistance = 1e6f;  // keep the speed fixed
  h.state().iFly = true;
  h.step();
  EXPECT_EQ(h.anim().stateName(), "FlyUp");
  EXPECT_TRUE(h.engine.find("Carpet"));
  // Cleared only so that fly() can raise it again; no frame runs in between, so the flight carries
  // on. The count misses the one frame already flown, which the tolerance of 0.05 s, three frames,
  // absorbs.
  h.state().iFly = false;
  const FlightLog log = fly(h, false);
  // 10 s with no upgrade, plus 3.1.
  EXPECT_NEAR(log.flightFrames / 60.0f, 13.1f, 0.05f);
  EXPECT_TRUE(log.heldAtEleven);
  EXPECT_LE(log.maxY, 11.2f);
  EXPECT_TRUE(log.sawCoinsVisible);
  EXPECT_FALSE(h.state().coinIsVisible);
  // Both rates are double those on the ground: 3.5 * 2 / 6 for distance, and 14 units a second
  // instead of 7.
  EXPECT_NEAR(log.distanceRate, 3.5f * 2 / 6, 1e-3f);
  EXPECT_NEAR(log.forwardRate, 14, 0.05f);
  EXPECT_TRUE(h.state().SaveMe);
  EXPECT_FALSE(h.engine.find("Carpet"));
  // The landing gravity outlasts the flight. It stays until the runner touches the ground, and the
  // frame after that puts 30 back.
  EXPECT_TRUE(h.controller().setGrav);
  ASSERT_TRUE(h.untilGrounded());
  h.step();
  EXPECT_FALSE(h.controller().setGrav);
  EXPECT_EQ(h.controller().gravity, 30);
  EXPECT_EQ(h.anim().stateName(), "Run");
  h.seconds(4.1f);
  EXPECT_FALSE(h.state().SaveMe);
}

TEST(Flight, CarpetUpgradeLengthensTheFlight) {
  RunHarness h(fixtures::withStored({{"k_LvL", 2}}));
  // The stored level makes it 20 s instead of 10, plus the same 3.1.
  EXPECT_NEAR(fly(h, false).flightFrames / 60.0f, 23.1f, 0.05f);
}

TEST(Flight, PlaneLastsEighteenPointOneAndLandsUnderLighterGravity) {
  RunHarness h;
  h.controller().speedAddDistance = 1e6f;
  const FlightLog log = fly(h, true);
  EXPECT_NEAR(log.flightFrames / 60.0f, 18.1f, 0.05f);
  EXPECT_TRUE(log.heldAtEleven);
  EXPECT_TRUE(h.state().SaveMe);
  // The lighter value applies while the runner is still falling, so it has to be read before
  // untilGrounded.
  EXPECT_EQ(h.controller().gravity, 22);
  ASSERT_TRUE(h.untilGrounded());
  h.step();
  EXPECT_EQ(h.controller().gravity, 30);
}

TEST(Flight, ThePlaneStartsWithItsTakeOff) {
  RunHarness h;
  h.state().iPlane = true;
  h.step();
  EXPECT_EQ(h.anim().stateName(), "PlaneUp");
  EXPECT_TRUE(h.engine.find("Plane"));
  h.seconds(0.5f);
  EXPECT_EQ(h.anim().stateName(), "Plane");
}

TEST(Flight, TheEndWaitsForFloorToComeDownOn) {
  constexpr float kNoFloor = 1e9f;
  struct Case {
    const char* what;
    bool plane;
    float floorFrom;  // where the floor starts again, past where the end falls due
    float seconds;    // the flight, from its switch on to its switch off
    float spread;     // how far that may be off
    bool lands;
  };
  const Case cases[] = {
      {"floor all along", false, -200, 13.1f, 0.05f, true},
      // A descent comes down about 7.5 on at this speed, with a metre and a frame's travel of
      // floor before it: the flight goes on at 14 a second until the hole is that far behind.
      {"a hole 10 long", false, 10, 13.4f, 0.1f, true},
      {"a hole 20 long", false, 20, 14.1f, 0.1f, true},
      {"a hole 20 long, by plane", true, 20, 19.05f, 0.1f, true},
      // Nothing to come down on: the flight gives up waiting after two seconds.
      {"no floor", false, kNoFloor, 15.1f, 0.05f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixtures::HarnessOptions o;
    o.floorEnd = 5;  // a hole from the take-off on, until the case lays floor
    RunHarness h(o);
    h.controller().speedAddDistance = 1e6f;  // the speed stays 3.5
    bool& on = c.plane ? h.state().iPlane : h.state().iFly;
    float& counter = c.plane ? h.state().pl : h.state().cF;
    const float due = c.plane ? 18 : 13;
    on = true;
    int frames = 0;
    ASSERT_TRUE(testing_support::runUntil(
        h, [&] { return counter >= due - 0.5f; }, 1200, "the flight to near its end", &frames));
    const float floorFrom = h.z() + 0.5f * 14 + c.floorFrom;
    if (c.floorFrom != kNoFloor) fixtures::floor(h.engine, floorFrom, 2000);
    int rest = 0;
    ASSERT_TRUE(testing_support::runUntil(
        h, [&] { return !on; }, 300, "the flight to end", &rest));
    EXPECT_NEAR((frames + rest) / 60.0f, c.seconds, c.spread);
    EXPECT_TRUE(h.state().SaveMe);
    float highest = h.body().position().y;
    auto step = [&] {
      h.step();
      highest = std::max(highest, h.body().position().y);
    };
    ASSERT_TRUE(testing_support::runUntil(
        step, [&] { return h.mover().isGrounded() || h.state().iDie; }, 300, "a landing"));
    EXPECT_EQ(!h.state().iDie, c.lands);
    EXPECT_LE(highest, 11) << "down from flight height, not up first";
    if (c.lands && c.floorFrom > 0) {
      // As soon as it can: on the floor, with a little of it before the runner.
      EXPECT_GE(h.z(), floorFrom + 0.5f);
      EXPECT_LE(h.z(), floorFrom + 3);
    }
  }
}
