// Jumps, the boots' air jump, the fast drop and the roll with its body shapes.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/run_world.h"

using fixtures::RunHarness;

namespace {

// What one trip through the air measured: the highest point above the take-off ground, and its
// length, which the tests divide by 60 to get seconds.
struct Arc {
  float rise = 0;
  int frames = 0;  // frames from take-off until grounded again
};

// Follows the runner from now until it stands again.
Arc follow(RunHarness& h, float groundY) {
  Arc arc;
  h.step();
  EXPECT_TRUE(testing_support::runUntil(
      [&] {
        arc.rise = std::max(arc.rise, h.body().position().y - groundY);
        h.step();
      },
      [&] { return h.mover().isGrounded(); }, 600, "the runner to land", &arc.frames));
  return arc;
}

}  // namespace

TEST(Jump, RisesAboutOneAndTwoThirdsAndLands) {
  RunHarness h;
  const float ground = h.body().position().y;
  // Press and move are sent by hand, one frame each, instead of through swipeUp, so the checks
  // below read the very frame in which the jump starts. The 200 upward from 900 to 1100 makes it
  // an up swipe.
  h.input([](platform::Input& in) { in.pressPointer({540, 900}); });
  h.step();
  h.input([](platform::Input& in) { in.movePointer({540, 1100}); });
  h.step();
  EXPECT_TRUE(h.state().iJump);
  EXPECT_EQ(h.controller().jumpUsed, 1);
  EXPECT_EQ(h.anim().stateName(), "JumpStart2");
  EXPECT_EQ(h.soundsAsked(), std::vector<std::string>{"Jump"});
  const Arc arc = follow(h, ground);
  // Up at 10 per second against 30 of gravity: about 1.67 high and 0.67 s long.
  EXPECT_NEAR(arc.rise, 1.67f, 0.12f);
  EXPECT_NEAR(arc.frames / 60.0f, 0.67f, 0.07f);
  // Touching down and clearing the jump are separate: iJump and jumpUsed are checked one frame
  // after the runner is grounded again.
  h.step();
  EXPECT_FALSE(h.state().iJump);
  EXPECT_EQ(h.controller().jumpUsed, 0);
  EXPECT_NEAR(h.body().position().y, ground, 1e-3f);
}

TEST(Jump, NoJumpInTheAirWithoutBoots) {
  RunHarness h;
  h.swipeUp();
  h.step(10);
  // Upward speed before the refused swipe. Gravity takes 30 / 60 = 0.5 off it each frame, so it
  // must be lower afterwards; a second jump would have thrown it back up towards 10.
  const float vy = h.controller().moveDirection.y;
  h.swipeUp();
  EXPECT_EQ(h.soundsAsked(), std::vector<std::string>{"Jump"});
  EXPECT_EQ(h.controller().jumpUsed, 1);
  EXPECT_LT(h.controller().moveDirection.y, vy);
}

TEST(Jump, AFallingRunnerCannotJumpButItsDropAndRollAreCancelled) {
  fixtures::HarnessOptions gap;
  // The floor stops at 8, so the runner gets into the air by running off it, with no jump used.
  gap.floorEnd = 8;
  RunHarness h(gap);
  ASSERT_TRUE(testing_support::runUntil(
      h, [&] { return !h.mover().isGrounded(); }, 600, "the runner to leave the floor's end"));
  h.swipeDown();  // a fast drop
  ASSERT_EQ(h.controller().gPower, 5);
  // Set by hand, so the check that the up swipe clears the roll holds whatever the down swipe did
  // with the flag.
  h.state().iRoll = true;
  h.swipeUp();
  EXPECT_EQ(h.controller().gPower, 1);
  EXPECT_FALSE(h.state().iRoll);
  EXPECT_FALSE(h.state().iJump);
  EXPECT_EQ(h.countPlayed("Jump.wav"), 0);
}

// With boots, jumpUsed decides what an up swipe may do: 0 to 1 from the ground, 1 to 2 in the air,
// and at 2 the swipe is ignored without a sound. Only the air jump sets iJump; the first one plays
// JumpStart and leaves it clear.
TEST(Jump, BootsAllowOneJumpInTheAir) {
  RunHarness h;
  h.state().doubleJump = true;
  h.swipeUp();
  EXPECT_EQ(h.anim().stateName(), "JumpStart");
  EXPECT_FALSE(h.state().iJump);
  EXPECT_EQ(h.controller().jumpUsed, 1);
  h.step(10);
  h.swipeUp();
  EXPECT_TRUE(h.state().iJump);
  EXPECT_EQ(h.controller().jumpUsed, 2);
  h.step(5);
  h.swipeUp();
  EXPECT_EQ(h.controller().jumpUsed, 2);
  EXPECT_EQ(h.soundsAsked(), (std::vector<std::string>{"Jump", "Jump"}));
  ASSERT_TRUE(h.untilGrounded());
  h.step(2);
  EXPECT_FALSE(h.state().iJump);
  EXPECT_EQ(h.controller().jumpUsed, 0);
  // A single jump leaves iJump clear; its landing must still give the next jump its air jump.
  h.swipeUp();
  ASSERT_TRUE(h.untilGrounded());
  h.step(2);
  EXPECT_EQ(h.controller().jumpUsed, 0);
  // The log still holds the earlier jumps, so the last pair is counted from here: one sound for
  // the ground jump and one for the air jump.
  const std::size_t asked = h.soundsAsked().size();
  h.swipeUp();
  h.step(10);
  h.swipeUp();
  EXPECT_EQ(h.soundsAsked().size(), asked + 2);
  EXPECT_EQ(h.controller().jumpUsed, 2);
}

TEST(Jump, BootsShowTheirIconsAndRunOutAfterTheirDuration) {
  RunHarness h;
  h.state().doubleJump = true;
  h.step();
  EXPECT_TRUE(h.engine.find("BootL") && h.engine.find("BootR"));
  // With no upgrade the boots last 10 s. One frame plus 9.9 s stays just short of that, and 0.2 s
  // more goes just past it.
  h.seconds(9.9f);
  EXPECT_TRUE(h.state().doubleJump);
  h.seconds(0.2f);
  EXPECT_FALSE(h.state().doubleJump);
  EXPECT_EQ(h.state().cJ, 0);
  EXPECT_FALSE(h.engine.find("BootL") || h.engine.find("BootR"));
}

// A plain jump is measured first as the yardstick, and a second runner then cuts the same jump
// short with a down swipe.
TEST(FastDrop, FallsAtFiveTimesGravityAndRollsOnLanding) {
  RunHarness normal;
  const float ground = normal.body().position().y;
  normal.swipeUp();
  const int normalFrames = follow(normal, ground).frames;

  RunHarness h;
  h.swipeUp();
  h.step(5);
  h.swipeDown();
  EXPECT_EQ(h.controller().gPower, 5);
  EXPECT_TRUE(h.state().iRoll) << "the roll waits for the ground";
  EXPECT_EQ(h.soundsAsked(), (std::vector<std::string>{"Jump", "Swipe"}));
  // Both counts start where swipeUp returns. The 8 is the five steps plus the three frames
  // swipeDown takes, which follow cannot see.
  const int dropFrames = 8 + follow(h, ground).frames;
  EXPECT_LT(dropFrames, normalFrames - 10);
  // The landing frame starts the roll, and the roll's start brings normal gravity back.
  EXPECT_EQ(h.anim().stateName(), "Roll");
  EXPECT_EQ(h.mover().height(), 0);
  EXPECT_EQ(h.controller().gPower, 1);
  // One down swipe asks for two sounds: the first Swipe comes with the drop, the second when the
  // roll starts on landing.
  EXPECT_EQ(h.soundsAsked(), (std::vector<std::string>{"Jump", "Swipe", "Swipe"}));
  h.seconds(0.6f);
  EXPECT_FALSE(h.state().iRoll);
  EXPECT_EQ(h.controller().gPower, 1);
}

TEST(FastDrop, ADropLandingBeforeTheFirstJumpsHoldEndsStillRolls) {
  RunHarness h;
  const float ground = h.body().position().y;
  h.swipeUp();
  h.swipeDown();
  follow(h, ground);
  // Down within the first jump's 0.3 s hold: the roll starts once the jump has landed.
  ASSERT_TRUE(h.state().iJump);
  EXPECT_TRUE(h.state().iRoll);
  // Stops at the first frame of the roll, so the checks after it see its start. The limit of 30
  // frames, 0.5 s, outlasts the 0.3 s hold; if no roll comes, the next expectation fails.
  for (int i = 0; i < 30 && h.anim().stateName() != "Roll"; ++i) h.step();
  EXPECT_EQ(h.anim().stateName(), "Roll");
  EXPECT_FALSE(h.state().iJump);
  EXPECT_EQ(h.controller().gPower, 1);
}

TEST(Roll, LastsFiftyFiveHundredthsInTheRollingShape) {
  RunHarness h;
  auto& shadow = h.engine.findWithTag("Player")->transform().find("ShadowPlane")->gameObject();
  h.input([](platform::Input& in) { in.pressPointer({540, 900}); });
  h.step();
  h.input([](platform::Input& in) { in.movePointer({540, 700}); });
  h.step();
  EXPECT_TRUE(h.state().iRoll);
  EXPECT_EQ(h.anim().stateName(), "Roll");
  // The rolling shape is a lower centre, 0.6 instead of 1.1, and a height of 0 instead of 1.5. The
  // shadow widens with it, from 0.7 to 0.85.
  EXPECT_EQ(h.mover().capsuleCenter(), platform::Vec3(0, 0.6f, 0));
  EXPECT_EQ(h.mover().height(), 0);
  EXPECT_EQ(shadow.transform().localScale(), platform::Vec3(0.85f, 0.85f, 0.1f));
  EXPECT_EQ(h.soundsAsked(), std::vector<std::string>{"Swipe"});
  // The roll's own frame counted 1/60; 32 more make 33 frames, 0.55 s.
  int frames = 0;
  ASSERT_TRUE(testing_support::runUntil(
      h, [&] { return !h.state().iRoll; }, 100, "the roll to end", &frames));
  EXPECT_EQ(frames, 32);
  // The end comes in two frames: the first clears iRoll and rollTime, and the next one, finding no
  // roll, puts the standing shape and the shadow back.
  EXPECT_EQ(h.state().rollTime, 0);
  EXPECT_EQ(h.mover().capsuleCenter(), platform::Vec3(0, 0.6f, 0));  // back next frame
  h.step();
  EXPECT_EQ(h.mover().capsuleCenter(), platform::Vec3(0, 1.1f, 0));
  EXPECT_EQ(h.mover().height(), 1.5f);
  EXPECT_EQ(shadow.transform().localScale(), platform::Vec3(0.7f, 0.7f, 0.1f));
}

// The jump comes after only a few of the roll's 33 frames, so time is left on the roll when it is
// cut off.
TEST(Roll, AJumpEndsTheRollAndTheNextRollStartsAfresh) {
  RunHarness h;
  h.swipeDown();
  h.step(5);
  h.swipeUp();
  EXPECT_FALSE(h.state().iRoll);
  EXPECT_TRUE(h.state().iJump);
  h.step();
  EXPECT_EQ(h.mover().height(), 1.5f);
  // The cut-short roll's time does not hold off the next roll on the ground.
  ASSERT_TRUE(h.untilGrounded());
  h.step(3);
  const std::size_t asked = h.soundsAsked().size();
  h.swipeDown();
  EXPECT_EQ(h.anim().stateName(), "Roll");
  EXPECT_EQ(h.mover().height(), 0);
  EXPECT_EQ(h.soundsAsked().size(), asked + 1);
}

TEST(Roll, NoRollWhileFlying) {
  RunHarness h;
  h.state().iFly = true;
  h.step(30);
  h.swipeDown();
  EXPECT_NE(h.anim().stateName(), "Roll");
  EXPECT_EQ(h.mover().height(), 1.5f);
  EXPECT_TRUE(h.soundsAsked().empty());
  // Longer than the 0.55 s of a roll, so a flag raised by the swipe in flight has run out by now.
  h.seconds(0.6f);
  EXPECT_FALSE(h.state().iRoll);
}

TEST(Roll, ADownSwipeLateInAFlightIsADropAndARollWhenTheFlightEnds) {
  RunHarness h;
  h.state().iFly = true;
  h.step(30);
  h.swipeDown();
  h.seconds(0.2f);
  ASSERT_TRUE(h.state().iRoll);
  // Ends the flight by hand while the roll flag from the swipe is still up. The pending swipe then
  // turns into a fast drop, gPower 5, on the next frame and into a roll at the ground.
  h.state().iFly = false;
  h.step();
  EXPECT_EQ(h.controller().gPower, 5);
  ASSERT_TRUE(testing_support::runUntil(
      h, [&] { return h.anim().stateName() == "Roll"; }, 240, "the roll on landing"));
  EXPECT_TRUE(testing_support::runUntil(
      h, [&] { return !h.state().iRoll; }, 60, "the roll to end"));
}

// On the floor the shadow lies at a fixed height of 0.1, a little behind the runner; in a jump it
// moves with the runner instead.
TEST(Shadow, FollowsTheGroundAndHidesInFallsAndFlights) {
  RunHarness h;
  auto& shadow = h.engine.findWithTag("Player")->transform().find("ShadowPlane")->gameObject();
  h.step(2);
  platform::Vec3 at = h.body().position();
  EXPECT_TRUE(shadow.activeSelf());
  EXPECT_NEAR(shadow.transform().position().y, 0.1f, 1e-4f);
  EXPECT_NEAR(shadow.transform().position().z, at.z - 0.35f, 0.2f);
  // In a jump the shadow hangs jumpHeight / 7 below the runner.
  h.swipeUp();
  h.step(10);
  at = h.body().position();
  EXPECT_TRUE(shadow.activeSelf());
  EXPECT_NEAR(shadow.transform().position().y, at.y - 10.0f / 7, 0.3f);
  // Back on the floor first, so that the flight alone accounts for the hidden shadow.
  ASSERT_TRUE(h.untilGrounded());
  h.state().iFly = true;
  h.step(3);
  EXPECT_FALSE(shadow.activeSelf());
}
