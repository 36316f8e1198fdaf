// The run core in the world scenes as a player meets it: what a save-me buys after a fall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/keys.h"
#include "platform/systems/physics.h"
#include "platform/systems/ui.h"
#include "scenes/world/runner_rig.h"
#include "scenes/world/segment_plan.h"
#include "scenes/world_fixture.h"
#include "support/run_until.h"

using scenes_test::WorldRun;
using S = run::Controller::SwipeDirection;

namespace {

// The first drawn segment lies in the third floor place; every later one is of the same plan.
constexpr float kSegmentStart = 2 * scenes::kSegmentLength;

void outOfTheChase(WorldRun& w) {
  w.rs().zombieFollow = false;
  w.controller().zt = 0;
}

bool shown(WorldRun& w, const char* panel) { return w.engine.find(panel) != nullptr; }

}  // namespace

// --- A save-me after a fall

TEST(SaveAfterAFall, PutsTheRunnerBackOnTheTrackForARealContinue) {
  struct Case {
    const char* segment;
    S steer;                  // before the segment
    float lane;               // where the runner falls, and stands again
    int offerFor;             // frames the save-me offer shows before the tap
    bool hitFalling = false;  // dead from a hit just under the floor, not yet by the fall
  };
  // The longer the offer shows, the deeper the runner has fallen (and the further on the track
  // has been laid meanwhile).
  const Case cases[] = {
      {"GapRow", S::Null, 0, 10},    {"GapRow", S::Null, 0, 100},  {"BigGap", S::Null, 0, 30},
      {"GapSides", S::Left, -2, 30}, {"GapSides", S::Right, 2, 1}, {"GapRow", S::Null, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.segment) + " at x " + std::to_string(static_cast<int>(c.lane)) +
                 ", saved after " + std::to_string(c.offerFor) + " frames" +
                 (c.hitFalling ? ", hit as it fell" : ""));
    WorldRun w("FarmWorld", {c.segment});
    w.store->setInt(persistence::keys::Potatos, 2);
    outOfTheChase(w);
    if (c.steer != S::Null) {
      ASSERT_TRUE(w.runTo(kSegmentStart - 4));
      w.swipe(c.steer);
    }
    ASSERT_TRUE(testing_support::runUntil(
        w.runner,
        [&] {
          if (c.hitFalling && w.at().y < -1) w.rs().iDie = true;  // as a hit's death does
          return w.rs().iDie;
        },
        900, "the runner to fall"));
    const float fellAt = w.at().z;
    ASSERT_LT(w.at().y, -0.5f) << "a fall, not a hit on the floor";
    ASSERT_TRUE(testing_support::runUntil(
        w.runner, [&] { return shown(w, "SaveLifePanel"); }, 10, "the save-me offer"));
    w.run(c.offerFor);
    ASSERT_TRUE(w.tap("SaveButton"));
    ASSERT_EQ(w.store->getInt(persistence::keys::Potatos), 1) << "the tap saves";

    // On its feet on the track, past the hole, and running on.
    auto& mover = *w.player().getComponent<platform::CharacterMover>();
    w.run(2);
    EXPECT_FALSE(w.rs().iDie);
    EXPECT_TRUE(w.rs().SaveMe);
    EXPECT_TRUE(mover.isGrounded());
    EXPECT_NEAR(w.at().y, scenes::kStandingY, 0.02f);
    EXPECT_NEAR(w.at().x, c.lane, 0.02f);
    EXPECT_EQ(w.controller().curPosition, c.lane);
    EXPECT_GT(w.at().z, fellAt);
    EXPECT_EQ(w.controller().animationManager->stateName(), "Run");
    const float z = w.at().z;
    w.run(60);
    EXPECT_FALSE(w.rs().iDie);
    EXPECT_FALSE(shown(w, "SaveLifePanel"));
    EXPECT_TRUE(shown(w, "RunPanel"));
    EXPECT_GT(w.at().z, z + 6);
    EXPECT_EQ(w.store->getInt(persistence::keys::Potatos), 1) << "one potato for one continue";
  }
}

// --- One side contact is one touch, at any frame rate

TEST(SideHits, ALaneChangeIntoABlockOrAnEdgeStumblesBackAtPhoneFrameRates) {
  // A phone that gets 30 or 20 frames a second runs two or three physics ticks in some frames,
  // with no move between them: the side ray meets the same thing again.
  struct Case {
    const char* segment;
    float at;  // into the segment, where the runner swipes left into the block or the edge
    std::vector<float> fps;
  };
  // (At 20 frames a second one step of the lane change is wider than a raised edge.)
  const Case cases[] = {{"BlockSides", 4, {60, 30, 20}}, {"BlockSides", 6, {60, 30, 20}},
                        {"BlockSides", 8, {60, 30, 20}}, {"Dividers", 4, {60, 30}},
                        {"Dividers", 6, {60, 30}},       {"Dividers", 8, {60, 30}}};
  for (const Case& c : cases) {
    for (float fps : c.fps) {
      SCOPED_TRACE(std::string(c.segment) + " at +" + std::to_string(static_cast<int>(c.at)) +
                   ", " + std::to_string(static_cast<int>(fps)) + " frames a second");
      WorldRun w("FarmWorld", {c.segment}, 1, false, 1 / fps);
      outOfTheChase(w);
      ASSERT_TRUE(w.runTo(kSegmentStart + c.at));
      w.swipe(S::Left);
      bool stumbled = false;
      ASSERT_TRUE(testing_support::runUntil(
          [&] {
            w.run(1);
            stumbled = stumbled || w.rs().zombieFollow;
          },
          [&] { return w.at().z > kSegmentStart + 14 || w.rs().iDie; }, 600,
          "the runner past the block or the edge"));
      EXPECT_TRUE(stumbled);
      EXPECT_FALSE(w.rs().iDie) << "a stumble, not a death";
      EXPECT_NEAR(w.at().x, 0, 0.05f) << "steered back to the middle";
    }
  }
}
