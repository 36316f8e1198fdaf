// What the view volume keeps: spheres in front of the camera and inside its angle, also those
// that only the world's bend brings into view.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/view_culling.h"

namespace {

using platform::Vec2;
using platform::Vec3;
using platform::gl::ViewVolume;

// 60 degrees tall, square, 0.3 to 100: eye space looks down -z.
const ViewVolume kView(glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f));

TEST(ViewCulling, KeepsWhatTheCameraSees) {
  struct Case {
    Vec3 centre;
    float radius;
    bool seen;
  };
  const Case cases[] = {
      {{0, 0, -10}, 1, true},      // straight ahead
      {{0, 0, 10}, 1, false},      // behind
      {{0, 0, 0.5f}, 1, true},     // around the camera, reaching in front of it
      {{0, 0, -150}, 1, false},    // past the far plane
      {{0, 0, -100.5f}, 1, true},  // straddling it
      {{7, 0, -10}, 1, false},     // off to the side (the edge is at x = 5.77)
      {{6.5f, 0, -10}, 1, true},   // touching the edge
      {{0, -7, -10}, 1, false},    // below
  };
  for (const Case& c : cases)
    EXPECT_EQ(kView.sees(c.centre, c.radius), c.seen)
        << c.centre.x << ", " << c.centre.y << ", " << c.centre.z;
}

// The bend moves a point at depth d by offset x (d / dist)^2: a block out of view to the side,
// far away, comes into view when the world curves towards it.
TEST(ViewCulling, TheBendCanBringThingsIntoView) {
  const Vec3 farRight{70, 0, -60};  // 35 units past the edge at that depth
  EXPECT_FALSE(kView.sees(farRight, 2));
  EXPECT_FALSE(kView.sees(farRight, 2, Vec2{-4, 0}, 60));  // moved by about 4: still out
  EXPECT_TRUE(kView.sees(farRight, 2, Vec2{-40, 0}, 60));  // moved by about 42: in
  EXPECT_FALSE(kView.sees(farRight, 2, Vec2{-40, 0}, 0));  // no distance, no bend
}

TEST(ViewCulling, EyeSphereFollowsTheModelMatrix) {
  const auto mv = glm::scale(glm::translate(platform::Mat4(1), Vec3{1, 2, -5}), Vec3{2, 3, 1});
  const auto s = platform::gl::eyeSphere({-1, -1, -1}, {1, 1, 1}, mv);
  EXPECT_FLOAT_EQ(s.centre.x, 1);
  EXPECT_FLOAT_EQ(s.centre.y, 2);
  EXPECT_FLOAT_EQ(s.centre.z, -5);
  // The unit cube's half diagonal, grown by the largest scale.
  EXPECT_NEAR(s.radius, std::sqrt(3.0f) * 3, 1e-5);
}

}  // namespace
