// Lane changes, bounces at the edge and side stumbles.
#include <gtest/gtest.h>

#include <cmath>

#include "support/run_world.h"

using fixtures::RunHarness;

TEST(Lanes, SwipesStepBetweenThreeLanesAndBounceAtTheEdges) {
  RunHarness h;
  struct Step {
    bool right;
    float lane;
    const char* state;
    const char* sound;
  };
  // Each swipe is judged in its own frame; the state is read before the turn clip ends.
  const Step steps[] = {
      {true, 2, "TurnRight", "Swipe"},
      {true, 2, "TurnLeft", "Hit"},  // a bounce shows the opposite turn
      {false, 0, "TurnLeft", "Swipe"},
      {false, -2, "TurnLeft", "Swipe"},
      {false, -2, "TurnRight", "Hit"},
      {true, 0, "TurnRight", "Swipe"},
  };
  for (const Step& s : steps) {
    const std::size_t asked = h.soundsAsked().size();
    s.right ? h.swipeRight() : h.swipeLeft();
    EXPECT_EQ(h.controller().curPosition, s.lane);
    EXPECT_EQ(h.anim().stateName(), s.state);
    ASSERT_EQ(h.soundsAsked().size(), asked + 1);
    EXPECT_EQ(h.soundsAsked().back(), s.sound);
    h.seconds(1);
    EXPECT_NEAR(h.body().position().x, s.lane, 0.01f);
    EXPECT_EQ(h.anim().stateName(), "Run");
  }
  EXPECT_FALSE(h.state().iDie);
}

TEST(Lanes, TheRunnerGlidesIntoTheNextLaneInAboutHalfASecond) {
  RunHarness h;
  h.swipeRight();  // acted on in the middle frame of the three
  float x = h.body().position().x;
  EXPECT_GT(x, 0.3f) << "no glide started";
  EXPECT_LT(x, 1) << "jumped rather than glided";
  int frames = 0;
  ASSERT_TRUE(testing_support::runUntil(
      [&] {
        h.step();
        EXPECT_GT(h.body().position().x, x) << "the glide stalled";
        EXPECT_LE(h.body().position().x, 2) << "overshot the lane";
        x = h.body().position().x;
      },
      [&] { return std::abs(h.body().position().x - 2) < 0.01f; }, 120,
      "the runner to reach the lane centre", &frames));
  // Each frame takes 9 x frame time of the way left: 33 frames from the swipe's.
  EXPECT_EQ(frames, 31);
}

TEST(Lanes, NoBounceWhileJumpingFlyingOrPlaning) {
  struct Case {
    const char* what;
    void (*set)(RunHarness&);
  };
  const Case cases[] = {
      {"jumping", [](RunHarness& h) { h.swipeUp(); }},
      {"flying", [](RunHarness& h) { h.state().iFly = true; }},
      {"planing", [](RunHarness& h) { h.state().iPlane = true; }},
  };
  for (const Case& c : cases) {
    RunHarness h;
    h.swipeLeft();
    h.seconds(1);
    c.set(h);
    h.step();
    const std::string before = h.anim().stateName();
    const std::size_t asked = h.soundsAsked().size();
    h.swipeLeft();
    EXPECT_EQ(h.controller().curPosition, -2) << c.what;
    EXPECT_EQ(h.soundsAsked().size(), asked) << c.what;
    EXPECT_NE(h.anim().stateName(), "TurnRight") << c.what;
  }
}

TEST(Lanes, FlightsUseTheirOwnTurnStates) {
  RunHarness h;
  h.state().iFly = true;
  h.swipeLeft();
  EXPECT_EQ(h.anim().stateName(), "FlyLeft");
  h.seconds(1);
  EXPECT_EQ(h.anim().stateName(), "Fly");
  h.state().iFly = false;
  h.state().iPlane = true;
  h.swipeRight();
  EXPECT_EQ(h.anim().stateName(), "PlaneRight");
  EXPECT_EQ(h.controller().curPosition, 0);
  h.seconds(1);
  EXPECT_EQ(h.anim().stateName(), "Plane");
}

TEST(Stumble, ASideHitStumblesOutsideAChaseAndKillsInOne) {
  struct Case {
    const char* when;
    bool afterTheOpeningChase;
    int earlierHits;
    bool dies;
  };
  const Case cases[] = {
      {"outside a chase", true, 0, false},
      {"in the opening chase", false, 0, true},
      {"in the chase of an earlier side hit", true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    RunHarness h;
    if (c.afterTheOpeningChase) {
      ASSERT_TRUE(h.outlastChase());
    }
    // A wall along the right lane.
    fixtures::obstacle(h.engine, 2, h.z() - 2, 100);
    for (int i = 0; i < c.earlierHits; ++i) {
      h.swipeRight();
      h.seconds(1);
      ASSERT_TRUE(h.state().zombieFollow);
      ASSERT_FALSE(h.state().iDie);
    }
    h.swipeRight();
    h.seconds(0.5f);
    EXPECT_EQ(h.state().iDie, c.dies);
    if (c.dies) {
      EXPECT_EQ(h.anim().stateName(), "Die");
      EXPECT_EQ(h.soundsAsked().back(), "Hit");
      EXPECT_TRUE(h.engine.find("DieEffect"));
      continue;
    }
    // The stumble: the chase starts and the runner is steered back to the middle.
    EXPECT_TRUE(h.state().zombieFollow);
    EXPECT_EQ(h.controller().curPosition, 0);
    EXPECT_EQ(h.soundsAsked(), (std::vector<std::string>{"Swipe", "Swipe"}));
    h.seconds(0.5f);
    EXPECT_NEAR(h.body().position().x, 0, 0.05f);
    EXPECT_FALSE(h.state().iDie);
  }
}

TEST(Stumble, HitOnTheFarSideOfTheOuterLaneBouncesButStartsTheChase) {
  // A slim runner, so a box can touch its side within the reach of the side ray.
  fixtures::HarnessOptions slim;
  slim.runner.radius = 0.2f;
  RunHarness h(slim);
  h.swipeRight();
  ASSERT_TRUE(h.outlastChase());
  ASSERT_NEAR(h.body().position().x, 2, 1e-3f);
  // A box touching the runner's left: the left-hand ray steers it right, where it already is.
  auto& block =
      fixtures::box(h.engine, "Post", {1.34f, 0.75f, h.z()}, {0.88f, 1.5f, 4}, "Obstracles");
  ASSERT_TRUE(testing_support::runUntil(
      h, [&] { return h.state().zombieFollow; }, 5, "the post to stumble the runner"));
  block.setActive(false);  // gone before the next physics tick
  ASSERT_TRUE(h.state().zombieFollow);
  EXPECT_EQ(h.controller().curPosition, 2);
  EXPECT_EQ(h.anim().stateName(), "TurnLeft");
  EXPECT_EQ(h.soundsAsked().back(), "Hit");
  h.seconds(1);
  EXPECT_FALSE(h.state().iDie);
  EXPECT_NEAR(h.body().position().x, 2, 0.05f);
}
