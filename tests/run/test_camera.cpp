// The following camera, the class-wide shake and the prop that sets it off.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "run/anim_pl.h"
#include "run/camera_pos.h"
#include "run/camera_shake.h"
#include "support/run_world.h"

using fixtures::RunHarness;
using Mode = run::CameraShake::ShakeMode;

namespace {

// A camera rig: the followed object, and below it the shaken one.
fixtures::HarnessOptions withCamera() {
  // The extra hook adds the rig to the harness's engine. The shake works on the child's local
  // position and the follow on the parent, so neither overwrites the other.
  fixtures::HarnessOptions o;
  o.extra = [](platform::Engine& e) {
    auto& cam = e.createObject("MainCamera");
    cam.addComponent<run::CameraPos>();
    auto& shaken = fixtures::child(e, "Shaken", cam, {0, 0.5f, 0});
    shaken.addComponent<run::CameraShake>();
  };
  return o;
}

// These helpers look the object up on each call and dereference the result, so they need a harness
// built with the camera rig.
platform::Transform& camera(RunHarness& h) { return h.engine.find("MainCamera")->transform(); }
platform::Transform& shaken(RunHarness& h) { return h.engine.find("Shaken")->transform(); }
// The shake state is shared per engine, not held by one component, so tests read it without
// finding the shaken object.
run::CameraShake::Shared& shake(RunHarness& h) { return run::CameraShake::shared(h.engine); }

// Degrees as the closest signed angle, so 359.9 reads -0.1.
float signedAngle(float a) { return a > 180 ? a - 360 : a; }

}  // namespace

// The distance behind is compared exactly on every frame, because z is set directly with no
// easing. Sideways and height are eased, so they get a lag check first and a tolerance once
// settled.
TEST(CameraPos, StaysExactlyBehindWhileSidewaysAndHeightLag) {
  RunHarness h(withCamera());
  for (int i = 0; i < 30; ++i) {
    h.step();
    EXPECT_EQ(camera(h).position().z, h.z() - 5);
  }
  // It glides in from the origin: height still short of 2.6 above the runner.
  EXPECT_LT(camera(h).position().y, h.body().position().y + 2.6f - 0.1f);
  h.seconds(3);
  EXPECT_NEAR(camera(h).position().y, h.body().position().y + 2.6f, 0.01f);

  // The swipe moves the runner towards the lane at x 2. The camera must trail by a visible gap,
  // still over 0.1 ten frames later, and then arrive at 2.
  h.swipeRight();
  const float lag = h.body().position().x - camera(h).position().x;
  EXPECT_GT(lag, 0.2f);
  h.step(10);
  EXPECT_GT(h.body().position().x - camera(h).position().x, 0.1f);
  h.seconds(3);
  EXPECT_NEAR(camera(h).position().x, 2, 0.01f);
  EXPECT_EQ(camera(h).position().z, h.z() - 5);
}

// A runner fallen off the track drops out of sight: the camera goes down to the floor it was
// given and waits there, however deep the fall; above that floor it follows as ever.
TEST(CameraPos, FollowsAFallNoLowerThanItsLowestHeight) {
  // No harness here: the body is moved by hand, so its height can be chosen freely.
  platform::Engine engine({.seed = 1, .logToStderr = false});
  platform::HeadlessRunner runner(engine);
  auto& body = engine.createObject("Runner");
  body.setTag("Player");
  auto& pos = engine.createObject("MainCamera").addComponent<run::CameraPos>();
  // The floor applies to the followed height, not to the camera's own: with the 2.6 offset the
  // camera stops at -0.33 + 2.6 = 2.27.
  pos.lowestY = -0.33f;
  body.transform().setPosition({0, -0.33f, 0});
  runner.run(180);
  EXPECT_NEAR(pos.transform().position().y, -0.33f + 2.6f, 0.01f);
  // The body drops 0.75 a frame, 450 in all, while still moving forward, so the floor on y and the
  // exact follow on z are tested together.
  for (int i = 0; i < 600; ++i) {
    body.transform().setPosition(body.transform().position() + platform::Vec3(0, -0.75f, 0.1f));
    runner.step();
    EXPECT_GE(pos.transform().position().y, -0.33f + 2.6f - 0.02f);
  }
  EXPECT_NEAR(pos.transform().position().y, -0.33f + 2.6f, 1e-3f);
  EXPECT_EQ(pos.transform().position().z, body.transform().position().z - 5)
      << "still exactly behind";
  // Back on the track and up a ramp: followed again.
  body.transform().setPosition({0, 3, body.transform().position().z});
  runner.run(180);
  EXPECT_NEAR(pos.transform().position().y, 3 + 2.6f, 0.01f);
}

TEST(CameraPos, TiltSettlesAtTwentyDegreesDown) {
  RunHarness h(withCamera());
  // Starts turned 30 degrees sideways, so the test also shows the yaw being eased back to 0.
  camera(h).setEulerAngles({0, 30, 0});
  h.step();
  const float early = signedAngle(camera(h).eulerAngles().x);
  // After one frame the tilt has begun but is far from 20, which rules out a snap to the final
  // angle.
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 5);
  h.seconds(6);
  EXPECT_NEAR(signedAngle(camera(h).eulerAngles().x), 20, 0.05f);
  EXPECT_NEAR(signedAngle(camera(h).eulerAngles().y), 0, 0.05f);
}

TEST(CameraPos, StandsStillWhilePausedAndSetsTheFrameRate) {
  RunHarness h(withCamera());
  EXPECT_EQ(h.engine.time().vSyncCount(), 0);
  EXPECT_EQ(h.engine.time().targetFrameRate(), 60);
  h.step(10);
  h.state().pause = true;
  const platform::Vec3 at = camera(h).position();
  // Moves the runner on all three axes by hand; a camera that still followed would change at once,
  // since its z has no lag.
  h.body().setPosition(h.body().position() + platform::Vec3(1, 1, 1));
  h.step(5);
  EXPECT_EQ(camera(h).position(), at);
}

TEST(CameraShake, ShakesAlongItsAxesAndEndsWhereItBegan) {
  RunHarness h(withCamera());
  // A value of 1 means no shake is running, which is also the state before the first one.
  EXPECT_EQ(shake(h).percentComplete, 1);
  const platform::Vec3 start = shaken(h).localPosition();
  run::CameraShake::Shake(h.engine, 2, 0.07f, Mode::XZ);
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    h.step();
    const platform::Vec3 off = shaken(h).localPosition() - start;
    // Exact zero, because the XZ mode must not touch y at all. The length of the offset is bounded
    // by the power, with a little slack for rounding.
    EXPECT_EQ(off.y, 0);
    EXPECT_LE(glm::length(off), 0.07f + 1e-6f);
    largest = std::max(largest, glm::length(off));
  }
  // Without a lower bound, an object that never moved would pass the checks above.
  EXPECT_GT(largest, 0.005f);
  // Together with the 60 frames above, this wait outlasts the 2 second shake.
  h.seconds(1.05f);
  EXPECT_EQ(shake(h).percentComplete, 1);
  // Exact equality holds only if the saved position is put back, not if the offsets are merely
  // faded out.
  EXPECT_EQ(shaken(h).localPosition(), start);
}

TEST(CameraShake, EachModeMovesOnlyItsAxes) {
  struct Case {
    Mode mode;
    platform::Vec3 axes;
  };
  const Case cases[] = {{Mode::ONLY_X, {1, 0, 0}}, {Mode::ONLY_Y, {0, 1, 0}},
                        {Mode::ONLY_Z, {0, 0, 1}}, {Mode::XY, {1, 1, 0}},
                        {Mode::XZ, {1, 0, 1}},     {Mode::XYZ, {1, 1, 1}}};
  for (const Case& c : cases) {
    RunHarness h(withCamera());
    const platform::Vec3 start = shaken(h).localPosition();
    run::CameraShake::Shake(h.engine, 1, 0.5f, c.mode);
    // Keeps the largest offset seen on each axis, since a single frame's offset could happen to be
    // near zero. An axis outside the mode must stay at exactly 0 throughout.
    platform::Vec3 moved(0);
    for (int i = 0; i < 20; ++i) {
      h.step();
      moved = glm::max(moved, glm::abs(shaken(h).localPosition() - start));
    }
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(moved[k] > 0, c.axes[k] > 0) << static_cast<int>(c.mode) << k;
  }
}

TEST(CameraShake, FreezesDuringAFlightAndFinishesAfterIt) {
  RunHarness h(withCamera());
  const platform::Vec3 start = shaken(h).localPosition();
  run::CameraShake::Shake(h.engine, 2, 0.07f, Mode::XYZ);
  h.seconds(0.5f);
  h.state().iFly = true;
  // The clock is taken when the flight starts. Of the 2 seconds, 0.5 have run; the 3 in flight do
  // not count; 1.4 more make 1.9, still shaking, and another 0.2 make 2.1, finished.
  const float elapsed = shake(h)._elapsed;
  const platform::Vec3 held = shaken(h).localPosition();
  h.seconds(3);
  EXPECT_EQ(shake(h)._elapsed, elapsed);
  EXPECT_EQ(shaken(h).localPosition(), held);
  h.state().iFly = false;
  h.seconds(1.4f);
  EXPECT_LT(shake(h).percentComplete, 1);
  h.seconds(0.2f);
  EXPECT_EQ(shake(h).percentComplete, 1);
  EXPECT_EQ(shaken(h).localPosition(), start);
}

// Each flag alone must stop the shake, so each gets a fresh harness and is raised five frames in,
// with the object already displaced.
TEST(CameraShake, StandsStillWhileDeadPausedFlyingOrPlaning) {
  bool run::RunState::*flags[] = {&run::RunState::iDie, &run::RunState::pause, &run::RunState::iFly,
                                  &run::RunState::iPlane};
  for (std::size_t i = 0; i < std::size(flags); ++i) {
    RunHarness h(withCamera());
    run::CameraShake::Shake(h.engine, 2, 0.5f, Mode::XYZ);
    h.step(5);
    h.state().*flags[i] = true;
    const float elapsed = shake(h)._elapsed;
    const platform::Vec3 held = shaken(h).localPosition();
    h.step(10);
    EXPECT_EQ(shake(h)._elapsed, elapsed) << i;
    EXPECT_EQ(shaken(h).localPosition(), held) << i;
  }
}

// The second shake starts while the object is displaced by the first. Saving the position again at
// that moment would make the displaced spot the new rest position, and the object would never
// return to its start.
TEST(CameraShake, ASecondShakeKeepsTheFirstStartingPosition) {
  RunHarness h(withCamera());
  const platform::Vec3 start = shaken(h).localPosition();
  run::CameraShake::Shake(h.engine, 1, 0.5f, Mode::XYZ);
  h.step(10);
  // Proves the object is displaced here; otherwise the check on the saved position would show
  // nothing.
  ASSERT_NE(shaken(h).localPosition(), start);
  run::CameraShake::Shake(h.engine, 1, 0.5f, Mode::XYZ);
  EXPECT_EQ(shake(h).originalPosition, start);
  // The clock starts over, so the second shake runs its full second; 1.1 seconds are enough to end
  // it.
  EXPECT_EQ(shake(h)._elapsed, 0);
  h.seconds(1.1f);
  EXPECT_EQ(shaken(h).localPosition(), start);
}

namespace {

// A prop ahead in the runner's lane with a trigger volume and one clip.
fixtures::HarnessOptions withProp(const std::string& clipName) {
  fixtures::HarnessOptions o = withCamera();
  // The camera's hook is copied out before the field is replaced, so the new hook can call it.
  // Capturing both by value keeps them valid after this function returns.
  auto camera = o.extra;
  o.extra = [camera, clipName](platform::Engine& e) {
    camera(e);
    auto& prop = e.createObject("Prop");
    prop.transform().setPosition({0, 1, 10});
    prop.addComponent<platform::Collider>(platform::Vec3(0), platform::Vec3(3, 2, 1), true);
    prop.addComponent<platform::ClipPlayer>().addClip(
        fixtures::clip(clipName, 5, platform::WrapMode::Loop));
    // Here the trigger and the object it animates are the same; the removal test below keeps them
    // apart.
    prop.addComponent<run::AnimPl>().obj = prop;
  };
  return o;
}

platform::ClipPlayer& propClips(RunHarness& h) {
  return *h.engine.find("Prop")->getComponent<platform::ClipPlayer>();
}

}  // namespace

// The shake follows the start of the clip with a delay: none yet 0.8 seconds after the prop starts
// playing, under way by 0.9.
TEST(AnimPl, MamontPlaysAndShakesTheCameraShortlyAfter) {
  RunHarness h(withProp("Mamont"));
  ASSERT_TRUE(testing_support::runUntil(
      h, [&] { return propClips(h).isPlaying(); }, 200, "the runner to reach the prop"));
  ASSERT_TRUE(propClips(h).isPlaying("Mamont"));
  h.seconds(0.8f);
  // The shared duration stays 0 until a shake is asked for, so it serves as the sign that none
  // was.
  EXPECT_EQ(shake(h)._time, 0);
  h.seconds(0.1f);
  EXPECT_EQ(shake(h)._time, 2);
  EXPECT_EQ(shake(h)._power, 0.07f);
  EXPECT_EQ(shake(h)._mode, Mode::XZ);
}

TEST(AnimPl, OtherPropsPlayWithoutShakingAndStopWhenTheRunnerDies) {
  RunHarness h(withProp("Windmill"));
  // At the starting speed of 3.5, three seconds cover about 10.5, enough to reach the prop at z
  // 10.
  h.seconds(3);
  EXPECT_TRUE(propClips(h).isPlaying("Windmill"));
  // Only the clip's name differs from the Mamont test, so the name decides whether the camera
  // shakes.
  EXPECT_EQ(shake(h)._time, 0);
  h.state().iDie = true;
  h.step();
  EXPECT_FALSE(propClips(h).isPlaying());
}

TEST(AnimPl, APropRemovedBeforeTheRunnerArrivesIsLeftAlone) {
  fixtures::HarnessOptions o = withCamera();
  auto camera = o.extra;
  o.extra = [camera](platform::Engine& e) {
    camera(e);
    // The beast and its trigger are separate objects, so the beast can be destroyed while the
    // trigger stays in the lane, still referring to it.
    auto& beast = e.createObject("Beast");
    beast.addComponent<platform::ClipPlayer>().addClip(
        fixtures::clip("Mamont", 5, platform::WrapMode::Loop));
    auto& trigger = e.createObject("BeastTrigger");
    trigger.transform().setPosition({0, 1, 10});
    trigger.addComponent<platform::Collider>(platform::Vec3(0), platform::Vec3(3, 2, 1), true);
    trigger.addComponent<run::AnimPl>().obj = beast;
  };
  RunHarness h(o);
  h.engine.destroy(*h.engine.find("Beast"));
  // The beast is checked as gone only after a frame has run, well before the runner gets to the
  // trigger.
  h.step();
  ASSERT_FALSE(h.engine.find("Beast"));
  h.seconds(3);
  // Makes sure the runner really passed the trigger; a run that stopped short would also leave the
  // shake at 0.
  ASSERT_GT(h.z(), 10);
  EXPECT_EQ(shake(h)._time, 0);
}
