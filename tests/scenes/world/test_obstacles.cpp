// Every obstacle segment plan is passable with the right move and ends in a stumble or a death
// without it: the runner meets one segment of that plan, outside a zombie chase, at the start
// speed. The tests walk the plans themselves, so a new plan is proven as soon as it is added.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "scenes/world/segment_plan.h"
#include "scenes/world_fixture.h"

using scenes_test::WorldRun;
using S = run::Controller::SwipeDirection;

namespace {

// The first drawn segment lies in the third floor place.
constexpr float kSegmentStart = 2 * scenes::kSegmentLength;

S swipeFor(scenes::Answer a) {
  switch (a) {
    case scenes::Answer::SteerLeft:
      return S::Left;
    case scenes::Answer::SteerRight:
      return S::Right;
    case scenes::Answer::Jump:
      return S::Jump;
    case scenes::Answer::Roll:
      return S::Duck;
    case scenes::Answer::None:
      break;
  }
  return S::Null;
}

struct Outcome {
  bool died = false;
  bool stumbled = false;
  bool fell = false;
  bool through = false;  // reached the segment's far end
  float x = 0;
};

// Runs the runner through one segment of `name`, swiping `move` when it is `at` into it.
Outcome runThrough(const std::string& name, S move, float at) {
  WorldRun w("FarmWorld", {name});
  // Outside the chase every run starts with, so a stumble shows as a stumble.
  w.rs().zombieFollow = false;
  w.controller().zt = 0;
  Outcome o;
  if (move != S::Null) {
    EXPECT_TRUE(w.runTo(kSegmentStart + at)) << name;
    w.swipe(move);
  }
  const float end = kSegmentStart + scenes::kSegmentLength + 0.5f;
  EXPECT_TRUE(testing_support::runUntil(
      [&] {
        w.run(1);
        o.stumbled = o.stumbled || w.rs().zombieFollow;
      },
      [&] { return w.at().z >= end || w.rs().iDie; }, 900,
      "the runner to pass " + name + " or die"));
  o.died = w.rs().iDie;
  o.through = w.at().z >= kSegmentStart + scenes::kSegmentLength + 0.5f;
  o.fell = w.at().y < -7;
  o.x = w.at().x;
  return o;
}

// --- Every plan, one case each (so the sanitizer run spreads them over its shards)

std::vector<std::string> planNames() {
  std::vector<std::string> names;
  for (const auto& p : scenes::obstaclePlans()) names.push_back(p.name);
  return names;
}

// Cases by plan name, so a failure names its plan.
class ObstaclePlan : public testing::TestWithParam<std::string> {
 protected:
  const scenes::SegmentPlan& plan() const {
    for (const auto& p : scenes::obstaclePlans())
      if (p.name == GetParam()) return p;
    throw std::logic_error("no plan " + GetParam());
  }
};

}  // namespace

TEST_P(ObstaclePlan, IsPassedWithTheRightMove) {
  const scenes::SegmentPlan& p = plan();
  const Outcome o = runThrough(p.name, swipeFor(p.answer), p.answerAt);
  EXPECT_FALSE(o.died);
  EXPECT_FALSE(o.stumbled);
  EXPECT_TRUE(o.through);
}

TEST_P(ObstaclePlan, StumblesOrKillsWithoutTheRightMove) {
  // Without its move: a plan with one runs straight on; a plan passed by running straight has
  // the runner steer into its key piece, halfway along it.
  const scenes::SegmentPlan& p = plan();
  ASSERT_GE(p.keyPiece, 0);
  ASSERT_LT(static_cast<std::size_t>(p.keyPiece), p.pieces.size());
  const scenes::Piece& key = p.pieces[static_cast<std::size_t>(p.keyPiece)];
  Outcome o;
  if (p.answer != scenes::Answer::None) {
    o = runThrough(p.name, S::Null, 0);
  } else {
    ASSERT_TRUE(key.lane == -1 || key.lane == 1);
    o = runThrough(p.name, key.lane < 0 ? S::Left : S::Right, key.z + key.length / 2);
  }
  EXPECT_TRUE(o.died || o.stumbled);
}

INSTANTIATE_TEST_SUITE_P(Every, ObstaclePlan, testing::ValuesIn(planNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

// --- Kinds

TEST(ObstacleKinds, WithoutTheMoveTheRunnerDiesAtBlocksBarriersGatesAndGapsAndStumblesOnLava) {
  struct Case {
    const char* segment;
    bool dies;
    bool falls;
  };
  for (const Case& c : {Case{"BlockMiddle", true, false}, Case{"BarrierRow", true, false},
                        Case{"GateRow", true, false}, Case{"LavaRow", false, false},
                        Case{"LavaMiddle", false, false}, Case{"GapRow", true, true}}) {
    const Outcome o = runThrough(c.segment, S::Null, 0);
    EXPECT_EQ(o.died, c.dies) << c.segment;
    EXPECT_TRUE(o.died || o.stumbled) << c.segment;
    EXPECT_EQ(o.fell, c.falls) << c.segment;
  }
}

TEST(ObstacleKinds, LavaStumblesBeforeItKills) {
  WorldRun w("FarmWorld", {"LavaRow"});
  w.rs().zombieFollow = false;
  w.controller().zt = 0;
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return w.rs().zombieFollow || w.at().z >= kSegmentStart + 12; }, 900,
      "the runner to reach the lava"));
  ASSERT_TRUE(w.rs().zombieFollow) << "passed the lava without a stumble";
  EXPECT_FALSE(w.rs().iDie);
  EXPECT_EQ(w.controller().animationManager->stateName(), "Lava");
}

TEST(ObstacleKinds, ChangingLanesAcrossARaisedEdgeOrIntoABlockStumblesBack) {
  for (const char* name : {"Dividers", "BlockSides"}) {
    const Outcome o = runThrough(name, S::Left, 6);
    EXPECT_TRUE(o.stumbled) << name;
    EXPECT_FALSE(o.died) << name;
    EXPECT_NEAR(o.x, 0, 0.2f) << name;
  }
}

TEST(ObstacleKinds, RollingPassesUnderAGateThatKillsAStandingRunner) {
  // The roll lowers the ray origin under the gate's board and brings it back up afterwards.
  WorldRun w("FarmWorld", {"GateRow"});
  w.rs().zombieFollow = false;
  auto* origin = w.player().transform().find("RayOrigin");
  ASSERT_NE(origin, nullptr);
  const float standing = origin->position().y;
  ASSERT_TRUE(w.runTo(kSegmentStart + 6));
  w.swipe(S::Duck);
  w.run(3);
  EXPECT_LT(origin->position().y, 0.72f);
  EXPECT_GT(standing, 0.72f);
  ASSERT_TRUE(w.runTo(kSegmentStart + 12));
  EXPECT_FALSE(w.rs().iDie);
  w.run(30);
  EXPECT_NEAR(origin->position().y, standing, 0.06f);
}
