// The world camera by the screen's shape and after a fall: a tall phone sees the runner, the
// lanes and the track ahead as 16 : 9 does, and a fall ends with the track still in view.
#include <gtest/gtest.h>

#include <cmath>

#include "persistence/keys.h"
#include "platform/systems/render.h"
#include "scenes/world/camera_framing.h"
#include "scenes/world/runner_rig.h"
#include "scenes/world_fixture.h"
#include "support/run_until.h"

using scenes::CameraFraming;
using scenes_test::WorldRun;

namespace {

// Where a point ahead of the camera lands, in widths above the picture's bottom edge and from
// its middle: the place a player sees it at, whatever the screen's height.
platform::Vec2 onScreen(const platform::Camera& cam, float aspect, platform::Vec3 p) {
  const platform::Vec4 c = cam.projectionMatrix(aspect) * cam.viewMatrix() * platform::Vec4(p, 1);
  const platform::Vec2 ndc{c.x / c.w, c.y / c.w};
  return {ndc.x * 0.5f, (ndc.y + 1) * 0.5f / aspect};
}

}  // namespace

TEST(CameraFraming, ATallScreenKeepsTheWidthAndTheBottomEdgeOf16By9) {
  struct Case {
    const char* shape;
    float aspect;
    bool framed;  // taller than 16 : 9
  };
  const Case cases[] = {
      {"16:9", 9.0f / 16, false}, {"19.5:9", 9.0f / 19.5f, true}, {"20:9", 9.0f / 20, true},
      {"4:3", 3.0f / 4, false},   {"square", 1, false},
  };
  platform::Engine engine({.seed = 1, .logToStderr = false});
  auto& cam = engine.createObject("cam").addComponent<platform::Camera>();
  cam.transform().setPosition({0, 2.27f, -5});
  cam.transform().setEulerAngles({20, 0, 0});
  // The runner's feet, a lane to the side, and the track 40 ahead, as 16 : 9 shows them.
  const platform::Vec3 feet{0, -0.33f, 0}, lane{2, -0.33f, 0}, ahead{0, -0.33f, 40};
  cam.fieldOfView = 62;
  const float ref = 9.0f / 16;
  const platform::Vec2 feet0 = onScreen(cam, ref, feet), lane0 = onScreen(cam, ref, lane),
                       ahead0 = onScreen(cam, ref, ahead);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const CameraFraming::Lens lens = CameraFraming::lensFor(c.aspect, 62, ref);
    cam.fieldOfView = lens.fieldOfView;
    cam.lensShift = lens.shift;
    if (!c.framed) {
      EXPECT_EQ(lens.fieldOfView, 62);
      EXPECT_EQ(lens.shift, platform::Vec2(0));
      continue;
    }
    EXPECT_GT(lens.fieldOfView, 62) << "taller, with the same width";
    EXPECT_GT(lens.shift.y, 0) << "the height over goes above";
    for (auto [p, p0] : {std::pair{feet, feet0}, {lane, lane0}, {ahead, ahead0}}) {
      const platform::Vec2 now = onScreen(cam, c.aspect, p);
      EXPECT_NEAR(now.x, p0.x, 1e-4f);
      EXPECT_NEAR(now.y, p0.y, 1e-4f);
    }
  }
}

// Behind the menu's panel, centred on a tall screen as on 16 : 9, the view keeps its middle: the
// same width, as much more above as below.
TEST(CameraFraming, ACentredViewGrowsAsMuchAboveAsBelow) {
  const CameraFraming::Lens lens = CameraFraming::lensFor(9.0f / 19.5f, 56, 9.0f / 16, false);
  EXPECT_EQ(lens.shift, platform::Vec2(0));
  const float halfWidth = std::tan(glm::radians(56.0f) * 0.5f) * 9.0f / 16;
  EXPECT_NEAR(std::tan(glm::radians(lens.fieldOfView) * 0.5f) * 9.0f / 19.5f, halfWidth, 1e-5f)
      << "the same width";
}

TEST(CameraFraming, TheWorldCameraFollowsTheScreensShape) {
  WorldRun w("FarmWorld");
  auto* cam = w.engine.find("MainCamera")->getComponent<platform::Camera>();
  ASSERT_TRUE(cam);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 62) << "540 x 960 is 16 : 9";
  w.engine.input().setScreenSize(390, 844);
  w.run(1);
  const CameraFraming::Lens tall = CameraFraming::lensFor(390.0f / 844, 62, 9.0f / 16);
  EXPECT_FLOAT_EQ(cam->fieldOfView, tall.fieldOfView);
  EXPECT_FLOAT_EQ(cam->lensShift.y, tall.shift.y);
}

TEST(CameraFraming, AFallIsFollowedDownToTheFloorAndNoFurther) {
  WorldRun w("FarmWorld", {"GapRow"});
  w.store->setInt(persistence::keys::Potatos, 0);
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return w.rs().iDie; }, 1200, "the runner to fall into a gap"));
  const platform::Transform& rig = w.engine.find("CameraRig")->transform();
  // Five seconds of falling: the runner is far below, the camera over the floor.
  for (int i = 0; i < 300; ++i) {
    w.run(1);
    EXPECT_GE(rig.position().y, scenes::kStandingY + 2.6f - 1e-3f);
  }
  EXPECT_LT(w.at().y, -60);
  EXPECT_TRUE(w.engine.find("GameOverPanel"));
}
