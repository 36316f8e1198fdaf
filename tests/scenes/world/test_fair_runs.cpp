// Fair runs in the world scenes as they ship: a run ends only for a real death, rolls hold under
// gates whatever else the player does, lava stumbles before it kills, and the moves a player
// chains (roll then turn, roll then roll, roll then jump, jump then drop) do what they look like.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_requests.h"
#include "persistence/keys.h"
#include "pickups/item_table.h"
#include "platform/systems/physics.h"
#include "platform/systems/ui.h"
#include "scenes/world/segment_plan.h"
#include "scenes/world_fixture.h"
#include "support/run_until.h"

using scenes_test::WorldRun;
using S = run::Controller::SwipeDirection;

namespace {

// The first drawn segment lies in the third floor place; every later one is of the same plan.
constexpr float kSegmentStart = 2 * scenes::kSegmentLength;
constexpr float kRunSpeed = 7;  // at the start speed, per second

const scenes::SegmentPlan& plan(const std::string& name) {
  for (const auto& p : scenes::obstaclePlans())
    if (p.name == name) return p;
  throw std::runtime_error("no plan " + name);
}

// Outside the chase every run starts with, so a first touch only stumbles.
void outOfTheChase(WorldRun& w) {
  w.rs().zombieFollow = false;
  w.controller().zt = 0;
}

[[nodiscard]] testing::AssertionResult untilRollEnds(WorldRun& w) {
  return testing_support::runUntil(
      w.runner, [&] { return !w.rs().iRoll; }, 60, "the roll to end");
}

[[nodiscard]] testing::AssertionResult untilDead(WorldRun& w, int limit, std::string_view what) {
  return testing_support::runUntil(
      w.runner, [&] { return w.rs().iDie; }, limit, what);
}

// Reads the death flag in every physics tick and frame tick, after the runner's own: what any
// behaviour made after the runner would see.
struct DeathProbe : platform::Behaviour {
  bool* seen;
  explicit DeathProbe(bool* s) : seen(s) {}
  void onPhysicsTick() override { *seen = *seen || run::runState(engine()).iDie; }
  void onTick() override { *seen = *seen || run::runState(engine()).iDie; }
};

// What a player would have seen go wrong while the runner ran on.
struct Watched {
  bool deathFlag = false;  // iDie, seen by any reader
  bool gameOver = false;
  bool saveMeOffer = false;
  int dieFrames = 0;  // frames in the Die animation state
  int hits = 0;       // "Hit" sounds asked for
};

bool shown(WorldRun& w, const char* panel) { return w.engine.find(panel) != nullptr; }

int hitsAsked(WorldRun& w) {
  int n = 0;
  for (const auto& r : audio::soundRequests(w.engine).entries) n += r.name == "Hit" ? 1 : 0;
  return n;
}

std::string animation(WorldRun& w) { return w.controller().animationManager->stateName(); }

struct Watch {
  WorldRun& w;
  Watched seen;
  int hitsBefore = hitsAsked(w);
  explicit Watch(WorldRun& world) : w(world) {
    w.engine.createObject("DeathProbe").addComponent<DeathProbe>(&seen.deathFlag);
  }
  void step() {
    w.run(1);
    seen.gameOver = seen.gameOver || shown(w, "GameOverPanel");
    seen.saveMeOffer = seen.saveMeOffer || shown(w, "SaveLifePanel");
    seen.dieFrames += animation(w) == "Die" ? 1 : 0;
    seen.hits = hitsAsked(w) - hitsBefore;
  }
  // Until the runner passes `z` or dies (a dead runner stands still).
  [[nodiscard]] testing::AssertionResult runTo(float z, int limit = 2000) {
    return until([&] { return w.at().z >= z || w.rs().iDie; }, limit,
                 "the runner to reach z = " + std::to_string(z));
  }
  template <class Done>
  [[nodiscard]] testing::AssertionResult until(Done&& done, int limit, std::string_view what) {
    return testing_support::runUntil([this] { step(); }, done, limit, what);
  }
};

}  // namespace

// --- A game over only for a real death

TEST(FairRuns, AHitInTheShieldPhaseNeverEndsTheRun) {
  struct Case {
    const char* segment;
    S move;
    float at;
    int potatoes;
  };
  // Lava and a raised lane edge (tagged "Floor") are what the shield's obstacle clearing leaves.
  const Case cases[] = {
      {"LavaRow", S::Null, 0, 0},    {"LavaRow", S::Null, 0, 1},  {"LavaMiddle", S::Null, 0, 0},
      {"LavaMiddle", S::Null, 0, 2}, {"Dividers", S::Left, 6, 0}, {"Dividers", S::Right, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.segment) + " with " + std::to_string(c.potatoes) + " potatoes");
    WorldRun w("FarmWorld", {c.segment});
    w.store->setInt(persistence::keys::Potatos, c.potatoes);
    ASSERT_TRUE(w.runTo(kSegmentStart - 3));
    // As a save-me does, inside a chase: any touch would kill outside the shield.
    w.rs().SaveMe = true;
    w.rs().zombieFollow = true;
    w.controller().zt = 0;
    Watch watch(w);
    if (c.move != S::Null) {
      ASSERT_TRUE(watch.runTo(kSegmentStart + c.at));
      w.swipe(c.move);
    }
    ASSERT_TRUE(watch.runTo(kSegmentStart + 14));
    ASSERT_TRUE(w.rs().SaveMe) << "still in the shield phase";
    EXPECT_FALSE(watch.seen.deathFlag);
    EXPECT_FALSE(watch.seen.gameOver);
    EXPECT_FALSE(watch.seen.saveMeOffer);
    EXPECT_EQ(watch.seen.dieFrames, 0);
    EXPECT_EQ(watch.seen.hits, 0);
    // The run goes on and is banked at its real end.
    EXPECT_GT(w.at().z, kSegmentStart + 13);
  }
}

TEST(FairRuns, AFallInTheShieldPhaseIsARealDeath) {
  for (int potatoes : {0, 1}) {
    SCOPED_TRACE(potatoes);
    WorldRun w("FarmWorld", {"GapRow"});
    w.store->setInt(persistence::keys::Potatos, potatoes);
    ASSERT_TRUE(w.runTo(kSegmentStart - 3));
    w.rs().SaveMe = true;
    ASSERT_TRUE(untilDead(w, 300, "the fall to kill"));
    EXPECT_LT(w.at().y, -7);
    EXPECT_FALSE(w.rs().SaveMe) << "the shield ends with the fall";
    w.run(3);
    EXPECT_TRUE(w.rs().iDie);
    EXPECT_TRUE(shown(w, potatoes > 0 ? "SaveLifePanel" : "GameOverPanel"));
  }
}

TEST(FairRuns, ASaveMeThenLavaInTheShieldRunsOnAndBanksAtTheRealEnd) {
  WorldRun w("FarmWorld", {"LavaRow"});
  w.store->setInt(persistence::keys::Potatos, 1);
  w.store->setInt(persistence::keys::Coins, 40);
  // The total is read when the run starts.
  w.engine.scenes().load(w.engine.scenes().activeName());
  w.run(1);
  // The first slab stumbles, the next one kills.
  ASSERT_TRUE(untilDead(w, 900, "the second slab to kill"));
  w.run(3);
  ASSERT_TRUE(shown(w, "SaveLifePanel"));
  w.script(std::to_string(w.engine.frame() + 1) + " tap SaveButton\n");
  w.run(2);
  ASSERT_TRUE(w.rs().SaveMe);
  ASSERT_EQ(w.store->getInt(persistence::keys::Potatos), 0);
  // Still on the slab, in the chase: the shield must hold it.
  Watch watch(w);
  ASSERT_TRUE(watch.until([&] { return !w.rs().SaveMe; }, 300, "the shield phase to end"));
  EXPECT_FALSE(watch.seen.deathFlag);
  EXPECT_FALSE(watch.seen.gameOver);
  EXPECT_EQ(watch.seen.hits, 0);
  EXPECT_TRUE(shown(w, "RunPanel"));
  // After the shield a slab stumbles again, and the next one in that chase is a real death:
  // banked then.
  const int coins = w.rs().coin;
  ASSERT_TRUE(untilDead(w, 900, "a real death after the shield"));
  w.run(2);
  EXPECT_TRUE(shown(w, "GameOverPanel"));
  EXPECT_GE(w.rs().coin, coins);
  EXPECT_EQ(w.store->getInt(persistence::keys::Coins), 40 + w.rs().coin);
}

// --- Rolls that hold under a gate

TEST(FairRuns, ARollHoldsUnderAGateThroughALaneChangeOrABounce) {
  struct Case {
    const char* name;
    S first;   // before the segment: the lane the runner is in
    S during;  // mid-roll
    int afterFrames;
  };
  // The roll starts 2 before the gate row; the lane change or bounce comes early enough that
  // the runner is in its new lane (clear of the gates' posts) when it passes under the boards.
  const Case cases[] = {
      {"turn left at once", S::Null, S::Left, 1},
      {"turn left later", S::Null, S::Left, 5},
      {"turn right", S::Null, S::Right, 3},
      {"bounce at the left edge", S::Left, S::Left, 4},
      {"bounce at the right edge", S::Right, S::Right, 10},
      {"back to the middle", S::Left, S::Right, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldRun w("FarmWorld", {"GateRow"});
    outOfTheChase(w);
    if (c.first != S::Null) {
      ASSERT_TRUE(w.runTo(kSegmentStart - 8));
      w.swipe(c.first);
    }
    ASSERT_TRUE(w.runTo(kSegmentStart + 6));
    w.swipe(S::Duck);
    w.run(c.afterFrames);
    ASSERT_TRUE(w.rs().iRoll);
    w.swipe(c.during);
    Watch watch(w);
    ASSERT_TRUE(watch.runTo(kSegmentStart + 11));
    EXPECT_FALSE(watch.seen.deathFlag);
    EXPECT_FALSE(w.rs().zombieFollow) << "no stumble either";
  }
}

TEST(FairRuns, ASecondRollRightAfterTheFirstHoldsUnderAGate) {
  // The first roll ends just before the gate row; the second comes in the frames after.
  for (int afterFrames : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(afterFrames);
    WorldRun w("FarmWorld", {"GateRow"});
    outOfTheChase(w);
    ASSERT_TRUE(w.runTo(kSegmentStart + 2));
    w.swipe(S::Duck);
    w.run(1);
    ASSERT_TRUE(untilRollEnds(w));
    w.run(afterFrames);
    ASSERT_LT(w.at().z, kSegmentStart + 7.5f) << "the second roll must start before the gate";
    w.swipe(S::Duck);
    w.run(1);
    EXPECT_EQ(animation(w), "Roll");
    EXPECT_EQ(w.controller().gPower, 1) << "a roll, not a fast drop";
    Watch watch(w);
    ASSERT_TRUE(watch.runTo(kSegmentStart + 11));
    EXPECT_FALSE(watch.seen.deathFlag);
  }
}

TEST(FairRuns, TheRunnerStaysOnTheGroundThroughARollAndCanJumpAtOnce) {
  for (int afterFrames : {0, 1, 2, 3, 4, 6}) {
    SCOPED_TRACE(afterFrames);
    WorldRun w("FarmWorld", {"BarrierRow"});
    outOfTheChase(w);
    ASSERT_TRUE(w.runTo(5));
    auto& mover = *w.player().getComponent<platform::CharacterMover>();
    const float ground = w.at().y;
    w.swipe(S::Duck);
    w.run(1);
    ASSERT_TRUE(w.rs().iRoll);
    bool airborne = !mover.isGrounded();
    ASSERT_TRUE(testing_support::runUntil(
        [&] {
          w.run(1);
          airborne = airborne || !mover.isGrounded();
        },
        [&] { return !w.rs().iRoll; }, 60, "the roll to end"));
    for (int i = 0; i < afterFrames + 4; ++i) {
      w.run(1);
      airborne = airborne || !mover.isGrounded();
    }
    EXPECT_FALSE(airborne);
    EXPECT_NEAR(w.at().y, ground, 1e-3f);
    EXPECT_EQ(animation(w), "Run") << "back on its feet";
    w.swipe(S::Jump);
    w.run(1);
    EXPECT_TRUE(w.rs().iJump) << "the jump is taken";
    w.run(8);
    EXPECT_GT(w.at().y, ground + 0.8f);
  }
}

TEST(FairRuns, ARollThenAJumpClearsABarrier) {
  const auto& barrier = plan("BarrierRow");
  for (int afterFrames : {0, 2, 4}) {
    SCOPED_TRACE(afterFrames);
    WorldRun w("FarmWorld", {"BarrierRow"});
    outOfTheChase(w);
    // The roll ends `afterFrames` before the jump's point.
    const float rollLength = 0.55f * kRunSpeed;
    ASSERT_TRUE(w.runTo(kSegmentStart + barrier.answerAt - rollLength -
                        afterFrames * kRunSpeed / 60 - 0.1f));
    w.swipe(S::Duck);
    w.run(1);
    ASSERT_TRUE(untilRollEnds(w));
    w.run(afterFrames);
    w.swipe(S::Jump);
    Watch watch(w);
    ASSERT_TRUE(watch.runTo(kSegmentStart + 11));
    EXPECT_FALSE(watch.seen.deathFlag);
    EXPECT_FALSE(w.rs().zombieFollow);
  }
}

TEST(FairRuns, ADownSwipeInTheAirDropsAndRollsUnderAGate) {
  for (int afterFrames : {3, 8, 15}) {
    SCOPED_TRACE(afterFrames);
    WorldRun w("FarmWorld", {"GateRow"});
    outOfTheChase(w);
    // Jumped too early for the gate row: the drop brings the runner down to roll under it.
    ASSERT_TRUE(w.runTo(kSegmentStart + 3.5f));
    w.swipe(S::Jump);
    w.run(afterFrames);
    w.swipe(S::Duck);
    w.run(1);
    EXPECT_EQ(w.controller().gPower, 5);
    auto& mover = *w.player().getComponent<platform::CharacterMover>();
    ASSERT_TRUE(testing_support::runUntil(
        w.runner, [&] { return animation(w) == "Roll"; }, 60, "the roll on landing"));
    EXPECT_TRUE(mover.isGrounded());
    EXPECT_EQ(w.controller().gPower, 1) << "the drop's gravity ends on landing";
    Watch watch(w);
    ASSERT_TRUE(watch.runTo(kSegmentStart + 11));
    EXPECT_FALSE(watch.seen.deathFlag);
  }
}

TEST(FairRuns, ABootsJumpShowsItsJumpClipWhileItRises) {
  WorldRun w("FarmWorld");
  w.rs().doubleJump = true;
  w.rs().doubleJumpTime = 100;
  ASSERT_TRUE(w.runTo(5));
  w.swipe(S::Jump);
  w.run(1);
  std::vector<std::string> rising;
  std::vector<std::string> seen{animation(w)};
  for (int i = 0; i < 90; ++i) {
    if (w.controller().moveDirection.y > 0) rising.push_back(animation(w));
    w.run(1);
    if (animation(w) != seen.back()) seen.push_back(animation(w));
  }
  ASSERT_FALSE(rising.empty());
  EXPECT_EQ(std::count(rising.begin(), rising.end(), "JumpStart"),
            static_cast<std::ptrdiff_t>(rising.size()));
  EXPECT_EQ(seen, (std::vector<std::string>{"JumpStart", "JumpEnd", "Run"}));
}

TEST(FairRuns, AfterContinueOrRestartFromThePausePanelTheRunnerRunsAtOnce) {
  for (const char* button : {"ContinueButton", "RestartButton"}) {
    SCOPED_TRACE(button);
    WorldRun w("FarmWorld");
    w.run(30);
    const std::uint64_t f = w.engine.frame();
    w.script(std::to_string(f + 5) + " tap PauseButton\n" + std::to_string(f + 20) + " tap " +
             button + "\n");
    w.run(15);
    ASSERT_TRUE(w.rs().pause);
    w.run(4);
    std::vector<std::string> seen;
    for (int i = 0; i < 30; ++i) {
      w.run(1);
      seen.push_back(animation(w));
    }
    ASSERT_FALSE(w.rs().pause);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Run"), static_cast<std::ptrdiff_t>(seen.size()))
        << ::testing::PrintToString(seen);
  }
}

// --- Paid missions' items stay off the track, flying or not

TEST(FairRuns, NoPaidMissionItemIsPickedUpAfterAFlight) {
  for (std::uint64_t seed : {1, 2, 3, 4}) {
    SCOPED_TRACE(seed);
    WorldRun w("FarmWorld", {}, seed);
    for (const auto& kind : pickups::kItemKinds) w.store->setInt(kind.flagKey, 1);
    outOfTheChase(w);
    w.run(10);
    w.rs().iFly = true;
    // The carpet's flight, its landing and the run after it: no paid item may still show just
    // ahead of the runner, under it in flight or in its way after the landing.
    int inReach = 0;
    bool planted = false;
    for (int i = 0; i < 60 * 20 && !w.rs().iDie; ++i) {
      w.run(1);
      const float z = w.at().z;
      // And one sword lying where the runner comes down, as its descent begins.
      if (!planted && !w.rs().iFly) {
        auto& sword = w.engine.createObject("Sword");
        sword.setTag("Sword");
        sword.transform().setPosition({w.at().x, scenes::kCoinHeight, z + 13});
        sword.addComponent<platform::Collider>(platform::Vec3(0), platform::Vec3(0.9f), true);
        planted = true;
      }
      for (const auto& o : w.engine.activeScene().objects())
        if (pickups::findItemKind(o->tag()) && o->activeInHierarchy()) {
          const float itemZ = o->transform().position().z;
          inReach += itemZ > z && itemZ < z + 7 ? 1 : 0;
        }
    }
    ASSERT_FALSE(w.rs().iFly) << "the flight to end within 20 s";
    ASSERT_TRUE(planted);
    EXPECT_EQ(inReach, 0);
    int picked = 0;
    for (const auto& kind : pickups::kItemKinds) picked += w.store->getInt(kind.countKey);
    EXPECT_EQ(picked, 0);
  }
}

// --- Totals at their limits

TEST(FairRuns, CoinsAndCountsAtTheirLimitsStayThere) {
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  WorldRun w("FarmWorld", {"BlockMiddle"});
  w.store->setInt(persistence::keys::Coins, kMax);
  w.store->setInt(persistence::keys::Potatos, kMax);
  w.store->setInt("Swords", kMax);
  w.store->setInt("Pigs", kMax);
  // The total is read when the run starts.
  w.engine.scenes().load(w.engine.scenes().activeName());
  w.run(1);
  outOfTheChase(w);
  w.rs().doubleCoin = true;
  w.rs().doubleCoinTime = 100;
  w.rs().coin = kMax - 1;
  float z = 6;
  for (const char* tag : {"Coin", "GoldPack", "Sword", "Pig", "Potato", "Coin"}) {
    auto& o = w.engine.createObject(tag);
    o.setTag(tag);
    o.transform().setPosition({0, scenes::kCoinHeight, z += 2});
    o.addComponent<platform::Collider>(platform::Vec3(0), platform::Vec3(0.9f), true);
  }
  ASSERT_TRUE(w.runTo(z + 1));
  EXPECT_EQ(w.rs().coin, kMax);
  EXPECT_EQ(w.store->getInt("Swords"), kMax);
  EXPECT_EQ(w.store->getInt("Pigs"), kMax);
  EXPECT_EQ(w.store->getInt(persistence::keys::Potatos), kMax);
  // The block ahead ends the run; the save-me offer runs out and the game over banks.
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return shown(w, "GameOverPanel"); }, 900, "the game over"));
  EXPECT_EQ(w.store->getInt(persistence::keys::Coins), kMax);
}

// --- Lava: one slab is one touch

TEST(FairRuns, ALavaSlabStumblesAndTheNextOneInTheChaseKills) {
  for (const char* segment : {"LavaRow", "LavaMiddle"}) {
    SCOPED_TRACE(segment);
    WorldRun w("FarmWorld", {segment});
    outOfTheChase(w);
    const auto& slab = plan(segment).pieces.front();
    const float slabEnd = kSegmentStart + slab.z + slab.length;
    Watch watch(w);
    ASSERT_TRUE(watch.runTo(slabEnd + 0.5f));
    EXPECT_FALSE(watch.seen.deathFlag) << "a stumble, not a death";
    EXPECT_TRUE(w.rs().zombieFollow);
    EXPECT_EQ(animation(w), "Lava");
    EXPECT_EQ(watch.seen.hits, 0);
    // The same plan follows: its slab comes within the five seconds of the chase.
    ASSERT_TRUE(watch.until([&] { return w.rs().iDie; }, 300, "the second slab to kill"));
    EXPECT_TRUE(w.rs().zombieFollow);
    EXPECT_EQ(watch.seen.hits, 1);
  }
}
