// Every obstacle kind is passable with the right move and ends in a stumble or a death without
// it: the runner meets one segment of that kind, outside a zombie chase, at the start speed.
#include <gtest/gtest.h>

#include "scenes/segment_plan.h"
#include "scenes/world_fixture.h"

using scenes_test::WorldRun;
using S = run::Controller::SwipeDirection;

namespace {

// The first drawn segment lies in the third floor place.
constexpr float kSegmentStart = 2 * scenes::kSegmentLength;

const scenes::SegmentPlan& plan(const std::string& name) {
  for (const auto& p : scenes::obstaclePlans())
    if (p.name == name) return p;
  throw std::runtime_error("no plan " + name);
}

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
    w.runTo(kSegmentStart + at);
    w.swipe(move);
  }
  for (int i = 0;
       i < 900 && w.at().z < kSegmentStart + scenes::kSegmentLength + 0.5f && !w.rs().iDie; ++i) {
    w.run(1);
    o.stumbled = o.stumbled || w.rs().zombieFollow;
  }
  o.died = w.rs().iDie;
  o.fell = w.at().y < -7;
  o.x = w.at().x;
  return o;
}

}  // namespace

TEST(ObstacleKinds, EachIsPassedWithTheRightMove) {
  for (const char* name : {"BlockMiddle", "LavaMiddle", "BlockLanes", "BarrierRow", "BarrierBlock",
                           "GateRow", "GateBlocks", "Mixed", "LavaRow", "GapRow", "BigGap",
                           "GapSides", "Dividers", "BlockSides"}) {
    const auto& p = plan(name);
    const Outcome o = runThrough(name, swipeFor(p.answer), p.answerAt);
    EXPECT_FALSE(o.died) << name;
    EXPECT_FALSE(o.stumbled) << name;
  }
}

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
  while (!w.rs().zombieFollow && w.at().z < kSegmentStart + 12) w.run(1);
  ASSERT_TRUE(w.rs().zombieFollow);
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
  w.runTo(kSegmentStart + 6);
  w.swipe(S::Duck);
  w.run(3);
  EXPECT_LT(origin->position().y, 0.72f);
  EXPECT_GT(standing, 0.72f);
  w.runTo(kSegmentStart + 12);
  EXPECT_FALSE(w.rs().iDie);
  w.run(30);
  EXPECT_NEAR(origin->position().y, standing, 0.06f);
}
