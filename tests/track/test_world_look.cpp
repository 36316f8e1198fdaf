// The world's sway handed to the block materials, the sky's turn and the spinning props.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/systems/render.h"
#include "run/run_state.h"
#include "support/run_until.h"
#include "track/fsp_continuous_rotation.h"
#include "track/shader_seting.h"
#include "track/sky_box_rot.h"

using namespace platform;

namespace {

// Loads a scene with a swaying world offset, a turning sky and two block materials, then reads
// back what the components wrote into those materials. The sway component updates its own position
// each frame and copies it, with the distance and fog colour, to every material in its list,
// unless the run is paused or the player is dead. The constructor loads the scene but steps no
// frame, so a test's first step is the first update. The spinning prop is tested in an engine of
// its own.
struct LookScene {
  Engine engine{{.seed = 1, .logToStderr = false}};
  HeadlessRunner runner{engine, 1.0f / 60.0f};
  MaterialPtr blockA = std::make_shared<Material>(), blockB = std::make_shared<Material>();
  MaterialPtr sky = std::make_shared<Material>(std::string(shaders::kSky));
  Handle<track::ShaderSeting> sway;
  Handle<GameObject> spinner;

  explicit LookScene(std::function<void(track::ShaderSeting&)> setup = {}) {
    // Set before the scene loads, so the first sway frame already reads this speed.
    run::runState(engine).speed = 3.5f;
    engine.scenes().registerSimple("L", [this, setup](Engine& e) {
      e.createObject("Settings").addComponent<RenderSettings>().sky = sky;
      e.createObject("Sky").addComponent<track::SkyBoxRot>();
      auto& s = e.createObject("Sway").addComponent<track::ShaderSeting>();
      s.blocksMaterialList = {blockA, blockB};
      s.moveX = 10;
      s.moveY = 3;
      s.distance = 42;
      s.fogColor = {0.2f, 0.3f, 0.4f, 1};
      if (setup) setup(s);
      sway = s;
    });
    engine.scenes().load("L");
  }
};

}  // namespace

TEST(ShaderSeting, FirstSwayEasesTowardsMinusMoveXAndTurnsNearIt) {
  LookScene s;
  s.runner.step();
  const float f = s.engine.time().deltaTime();
  EXPECT_FLOAT_EQ(s.sway->speedMove, 3.5f);
  // Each frame covers a fixed fraction of the way left to the target. At 1/60 s and speed 3.5 that
  // fraction is about 0.00058, so x goes from 0 to about -0.0058.
  EXPECT_FLOAT_EQ(s.sway->xPos, -10 * (f * 3.5f / 100));
  // The y target is -1 here although moveY is 3, and its divisor is 45, so y closes its gap faster
  // than x does.
  EXPECT_FLOAT_EQ(s.sway->yPos, -1 * (f * 3.5f / 45));
  EXPECT_FALSE(s.sway->ok);
  float before = s.sway->xPos;
  // Easing never quite reaches -10, so the turn comes 0.01 short of it. Shrinking the gap from 10
  // to 0.01 takes about 11,800 frames, well within the 30,000 allowed.
  ASSERT_TRUE(testing_support::runUntil(
      [&] {
        // Saved ahead of the step, so when the loop ends this holds the position one frame before
        // the turn.
        before = s.sway->xPos;
        s.runner.step();
      },
      [&] { return s.sway->ok; }, 30000, "the sway to turn"));
  EXPECT_LE(s.sway->xPos, -9.99f);
  EXPECT_GT(before, -9.99f) << "it turns at the first frame at or below the turning point";
}

TEST(ShaderSeting, ZeroAmplitudeFlipsEveryFrameAndStaysAtZero) {
  // With no amplitude x already sits at its target, so the turning condition holds on every frame
  // in both directions.
  LookScene s([](track::ShaderSeting& sw) { sw.moveX = 0; });
  s.runner.step();
  EXPECT_TRUE(s.sway->ok) << "the first frame already turned";
  for (int i = 0; i < 4; ++i) {
    const bool was = s.sway->ok;
    s.runner.step();
    EXPECT_NE(s.sway->ok, was);
    EXPECT_EQ(s.sway->xPos, 0);
  }
}

TEST(ShaderSeting, EveryBlockMaterialGetsTheSameThreeValues) {
  LookScene s;
  s.runner.run(3);
  for (const MaterialPtr& m : {s.blockA, s.blockB}) {
    EXPECT_EQ(m->getFloat("_Dist"), 42);
    // Compared with the component's current position, so the materials must be written after the
    // sway has moved in the same frame.
    EXPECT_EQ(m->getVector("_QOffset"), Vec4(s.sway->xPos, s.sway->yPos, 0, 0));
    EXPECT_EQ(m->getColor("_Color"), (Color{0.2f, 0.3f, 0.4f, 1}));
  }
}

TEST(ShaderSeting, PausedOrDeadWritesNothing) {
  for (bool paused : {true, false}) {
    SCOPED_TRACE(paused ? "paused" : "dead");
    LookScene s;
    s.runner.run(3);
    const Vec4 last = s.blockA->getVector("_QOffset");
    (paused ? run::runState(s.engine).pause : run::runState(s.engine).iDie) = true;
    // A marker value: a single write by the component would put 42 back.
    s.blockA->setFloat("_Dist", -1);
    s.runner.run(10);
    EXPECT_EQ(s.blockA->getVector("_QOffset"), last);
    EXPECT_EQ(s.blockA->getFloat("_Dist"), -1);
  }
}

TEST(SkyBoxRot, TurnsWithGameTimeAndStandsStillAtTimeScaleZero) {
  LookScene s;
  // A second runner drives the same engine with longer frames; the scene's own runner is never
  // stepped here.
  HeadlessRunner tenths(s.engine, 0.1f);
  tenths.run(100);  // ten seconds
  // Four degrees in ten seconds, a rate of 0.4 per second.
  EXPECT_NEAR(s.sky->getFloat("_Rotation"), 4.0f, 1e-4f);
  s.engine.time().setTimeScale(0);
  const float held = s.sky->getFloat("_Rotation");
  tenths.run(50);
  EXPECT_FLOAT_EQ(s.sky->getFloat("_Rotation"), held);
}

TEST(FSP_ContinuousRotation, QuarterTurnPerSecondAboutWorldOrOwnAxis) {
  for (bool local : {false, true}) {
    SCOPED_TRACE(local ? "own axes" : "world axes");
    Engine engine({.seed = 1, .logToStderr = false});
    Handle<GameObject> prop;
    engine.scenes().registerSimple("R", [&](Engine& e) {
      auto& o = e.createObject("Prop");
      o.transform().setEulerAngles({90, 0, 0});  // tipped over: its own up is the world's forward
      auto& r = o.addComponent<track::FSP_ContinuousRotation>();
      r.Y = 90;
      r.local = local;
      prop = o;
    });
    engine.scenes().load("R");
    HeadlessRunner runner(engine, 0.05f);
    runner.step();  // the scene's first frame turns it too
    // With the frame above this makes 20 frames of 0.05 s, one second in all, which is 90 degrees
    // at this rate.
    runner.run(19);
    const Quat tipped = quatFromEuler({90, 0, 0});
    const Quat quarter = quatFromEuler({0, 90, 0});
    // A turn multiplied on the right is about the prop's own axes, and one on the left is about
    // the world's. Because the prop is tipped, the two results differ.
    const Quat want = local ? tipped * quarter : quarter * tipped;
    const Quat got = prop->transform().rotation();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.0f, 1e-4f);
  }
}
