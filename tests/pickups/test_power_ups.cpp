// Power-up starts and extensions, their HUD entries and time rings, and the double-coin timer.
#include <gtest/gtest.h>

#include "pickups/item_absorb.h"
#include "support/run_until.h"
#include "support/track_world.h"

using namespace platform;
using fixtures::World;

namespace {

// One row per kind of power-up. The pointers to members name fields of the run state and of
// itemAbsorb without an object, so one test body can serve each kind by applying them to its own
// world, as in rs.*p.on.
struct PowerUp {
  const char* tag;
  bool run::RunState::*on;
  float run::RunState::*counter;
  float run::RunState::*duration;
  Handle<GameObject> pickups::itemAbsorb::*panel;
  Handle<Image> pickups::itemAbsorb::*ring;
  Handle<Image> pickups::itemAbsorb::*emblem;
  const char* emblemPicture;
  const char* ringPicture;
  const char* effect;  // template spawned by the pickup, or null
};

// The plane has no row because it makes no HUD entry. The tag is both what the tests spawn and
// what the ring test looks a row up by.
const PowerUp kTimed[] = {
    {"Magnet", &run::RunState::iMagnet, &run::RunState::cM, &run::RunState::magnetTime,
     &pickups::itemAbsorb::mPanel, &pickups::itemAbsorb::mIco, &pickups::itemAbsorb::mIco2,
     "magnetIco", "mLoad", "MagnetFx"},
    {"Fly", &run::RunState::iFly, &run::RunState::cF, &run::RunState::flyTime,
     &pickups::itemAbsorb::kPanel, &pickups::itemAbsorb::kIco, &pickups::itemAbsorb::kIco2,
     "koverIco", "kvLoad", nullptr},
    {"Bots", &run::RunState::doubleJump, &run::RunState::cJ, &run::RunState::doubleJumpTime,
     &pickups::itemAbsorb::bPanel, &pickups::itemAbsorb::bIco, &pickups::itemAbsorb::bIco2,
     "botIco", "bLoad", "BootsFx"},
    {"Star", &run::RunState::doubleCoin, &run::RunState::cointimer, &run::RunState::doubleCoinTime,
     &pickups::itemAbsorb::sPanel, &pickups::itemAbsorb::sIco, &pickups::itemAbsorb::sIco2,
     "starIco", "sLoad", "DoubleFx"},
};

// Gives the four kinds the same duration, so that expected counters and fills can be worked out
// from one number.
void setDurations(run::RunState& rs, float d) {
  rs.magnetTime = rs.flyTime = rs.doubleJumpTime = rs.doubleCoinTime = d;
}

}  // namespace

TEST(PowerUps, SecondPickupExtendsByAFullDurationWithOneEntry) {
  for (const PowerUp& p : kTimed) {
    SCOPED_TRACE(p.tag);
    World w;
    run::RunState& rs = w.rs();
    setDurations(rs, 10);
    w.touch(p.tag);
    EXPECT_TRUE(rs.*p.on);
    EXPECT_EQ(w.entryCount(), 1u);
    auto& a = *w.absorb;
    ASSERT_TRUE(a.*p.panel);
    EXPECT_EQ((a.*p.emblem)->picture()->texture->name, p.emblemPicture);
    EXPECT_EQ((a.*p.ring)->picture()->texture->name, p.ringPicture);
    if (p.effect) {
      EXPECT_EQ((*w.spawned)[p.effect], 1);
    }
    // Counters run upwards, so an extension takes a full duration off: 4 - 10 = -6. Starting again
    // from 0 would lose the 6 s that were still left.
    rs.*p.counter = 4;
    // Taken before the touch, since the clock can move during it and the star's counter moves
    // along with it.
    const double t0 = w.engine.time().time();
    w.touch(p.tag);
    // Double coins keep counting their own time meanwhile; the runner counts the others.
    const bool selfCounting = p.on == &run::RunState::doubleCoin;
    const double counted = selfCounting ? w.engine.time().time() - t0 : 0;
    EXPECT_NEAR(rs.*p.counter, -6 + counted, 1e-4);
    EXPECT_EQ(w.entryCount(), 1u);
    EXPECT_EQ(w.sounds(), (std::vector<std::string>{"Power", "Power"}));
  }
}

TEST(PowerUps, PlaneMakesNoEntryAndASecondOneDoesNotLengthenIt) {
  World w;
  w.touch("Plane");
  EXPECT_TRUE(w.rs().iPlane);
  EXPECT_EQ(w.entryCount(), 0u);
  // A timed kind would have its counter lowered by the second pickup. The plane's has to stay at
  // 7.
  w.rs().pl = 7;
  auto second = w.touch("Plane");
  // The second plane is still used up and still plays its sound, although it adds no time.
  EXPECT_FALSE(second);
  EXPECT_FLOAT_EQ(w.rs().pl, 7);
  EXPECT_EQ(w.sounds(), (std::vector<std::string>{"Power", "Power"}));
}

TEST(PowerUps, DifferentPowerUpsGiveOneEntryEach) {
  World w;
  setDurations(w.rs(), 10);
  w.touch("Magnet");
  w.touch("Bots");
  // The repeated magnet extends the entry it already has, so three pickups leave two entries.
  w.touch("Magnet");
  EXPECT_EQ(w.entryCount(), 2u);
}

TEST(PowerUps, RingFillFollowsEachCounterAndIsClamped) {
  struct Case {
    const char* tag;
    float counter;
    float fill;
  };
  // Durations of 10 s: rings over 9.7 s, the carpet's over 12.7 s.
  const Case cases[] = {
      {"Magnet", 0, 1},     {"Magnet", 4.85f, 0.5f}, {"Magnet", 9.7f, 0},   {"Magnet", -6, 1},
      {"Fly", 6.35f, 0.5f}, {"Fly", 12.7f, 0},       {"Bots", 4.85f, 0.5f}, {"Star", 2.425f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.counter));
    World w;
    setDurations(w.rs(), 10);
    w.touch(c.tag);
    // The result is dereferenced without a check, so each tag in the cases must have a row in
    // kTimed.
    const PowerUp& p = *std::find_if(std::begin(kTimed), std::end(kTimed),
                                     [&](const PowerUp& k) { return std::string(k.tag) == c.tag; });
    // Double coins count themselves; hold their timer still by freezing the clock for a frame.
    w.engine.time().setTimeScale(0);
    w.rs().*p.counter = c.counter;
    w.runner.step();
    EXPECT_NEAR(((*w.absorb).*p.ring)->fillAmount(), c.fill, 1e-5f);
  }
}

TEST(PowerUps, PausedRingsFreezeAndEndedEntriesWaitForPlay) {
  World w;
  setDurations(w.rs(), 10);
  w.touch("Magnet");
  auto ring = w.absorb->mIco;
  w.rs().cM = 4.85f;
  w.runner.step();
  ASSERT_NEAR(ring->fillAmount(), 0.5f, 1e-5f);

  w.rs().pause = true;
  w.engine.time().setTimeScale(0);
  // At 9.7 a live ring would be empty, so a fill that stays at 0.5 shows that the pause keeps the
  // counter from being read.
  w.rs().cM = 9.7f;
  w.runner.step();
  EXPECT_NEAR(ring->fillAmount(), 0.5f, 1e-5f);
  // Ends the magnet by hand during the pause. Its entry must outlast these frames and go in the
  // first step after play resumes.
  w.rs().iMagnet = false;
  w.rs().cM = 0;
  w.runner.run(3);
  EXPECT_EQ(w.entryCount(), 1u);

  w.rs().pause = false;
  w.engine.time().setTimeScale(1);
  w.runner.step();
  EXPECT_EQ(w.entryCount(), 0u);
  EXPECT_FALSE(w.absorb->mPanel);
  // The next magnet makes a fresh entry.
  w.touch("Magnet");
  EXPECT_EQ(w.entryCount(), 1u);
}

TEST(PowerUps, DoubleCoinsCountDownWhileTheRunnerIsDeadAndEndWithTheirEntry) {
  World w;
  setDurations(w.rs(), 10);
  w.touch("Star");
  // The magnet is the control: its counter must stand still while the star's moves, and its entry
  // must survive the star's end.
  w.touch("Magnet");
  w.rs().iDie = true;
  const float before = w.rs().cointimer;
  // Sixty steps of 1/60 s make the one second expected below.
  w.runner.run(60);
  EXPECT_NEAR(w.rs().cointimer - before, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(w.rs().cM, 0) << "the magnet is counted by the runner, not here";
  // Run out: the switch, the counter and the entry go in the same tick.
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return !w.rs().doubleCoin; }, 600, "double coins to run out"));
  EXPECT_EQ(w.rs().cointimer, 0);
  EXPECT_FALSE(w.absorb->sPanel);
  EXPECT_EQ(w.entryCount(), 1u);  // the magnet's
}

TEST(PowerUps, RestartBeforeTheEndedEntryIsClearedKeepsOneEntry) {
  for (const PowerUp& p : kTimed) {
    SCOPED_TRACE(p.tag);
    World w;
    setDurations(w.rs(), 10);
    w.touch(p.tag);
    ASSERT_EQ(w.entryCount(), 1u);
    // Keeps hold of the first entry, because the member it is copied from will point to the new
    // one after the restart.
    Handle<GameObject> ended = (*w.absorb).*p.panel;
    // The power-up ends after itemAbsorb's tick of this frame, and the next physics step brings
    // another pickup of the same kind before any tick has cleared the entry.
    w.rs().*p.on = false;
    w.rs().*p.counter = 0;
    // Spawned far down the track so that physics does not report the touch. The direct call below
    // places it exactly between the end of the power-up and the next tick.
    auto& again = fixtures::spawnPickup(w.engine, p.tag, {0, 0, 500});
    w.absorb->onTriggerEnter(*again.getComponent<Collider>());
    w.runner.step();
    EXPECT_TRUE(w.rs().*p.on);
    EXPECT_FALSE(ended) << "the ended entry goes";
    EXPECT_EQ(w.entryCount(), 1u);
    // A few more frames show that clearing the ended entry does not later take the new one with
    // it.
    w.runner.run(5);
    EXPECT_EQ(w.entryCount(), 1u);
  }
}
