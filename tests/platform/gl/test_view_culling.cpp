// What the view volume keeps: spheres in front of the camera and inside its angle, also those
// that only the world's bend brings into view.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/view_culling.h"

namespace {

using platform::Vec2;
using platform::Vec3;
using platform::Vec4;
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

// The window pixels a sphere can cover: every point of it, bent as the world shader bends it,
// lands inside its box; one reaching the near plane may cover anything.
TEST(ViewCulling, ASpheresScreenBoxHoldsEveryPointOfIt) {
  const auto projection = glm::perspective(glm::radians(60.0f), 0.5f, 0.3f, 100.0f);
  constexpr float kWidth = 540, kHeight = 1080;
  struct Case {
    Vec3 centre;
    float radius;
    Vec2 bend;
    float dist;
  };
  const Case cases[] = {
      {{0, 0, -10}, 1, {0, 0}, 0},        // ahead
      {{2, -1.5f, -6}, 0.5f, {0, 0}, 0},  // off to a corner
      {{-3, 2, -40}, 4, {6, -3}, 60},     // far off, bent towards the other side
      {{0, -2, -1.2f}, 0.8f, {0, 0}, 0},  // close in front, the picture large
  };
  for (const Case& c : cases) {
    const auto box =
        platform::gl::screenBox(projection, c.centre, c.radius, kWidth, kHeight, c.bend, c.dist);
    for (int i = 0; i < 24; ++i)
      for (int j = 0; j <= 12; ++j) {
        const float a = static_cast<float>(i) * 0.2618f, b = static_cast<float>(j) * 0.2618f;
        Vec4 p{c.centre + c.radius * Vec3{std::sin(b) * std::cos(a), std::cos(b),
                                          std::sin(b) * std::sin(a)},
               1};
        const float f = c.dist > 0 ? -p.z / c.dist : 0;
        p.x += c.bend.x * f * f;
        p.y += c.bend.y * f * f;
        const Vec4 clip = projection * p;
        const float x = (clip.x / clip.w + 1) * 0.5f * kWidth;
        const float y = (clip.y / clip.w + 1) * 0.5f * kHeight;
        if (x < 0 || x > kWidth || y < 0 || y > kHeight) continue;  // off the screen
        EXPECT_TRUE(x >= box[0] - 1e-3f && x <= box[2] + 1e-3f && y >= box[1] - 1e-3f &&
                    y <= box[3] + 1e-3f)
            << "a point of the sphere at " << c.centre.x << ", " << c.centre.y << ", " << c.centre.z
            << " lands at " << x << ", " << y << " outside " << box[0] << ", " << box[1] << " .. "
            << box[2] << ", " << box[3];
      }
    EXPECT_LT((box[2] - box[0]) * (box[3] - box[1]), kWidth * kHeight) << "and not the screen";
  }
  const auto whole = platform::gl::screenBox(projection, {0.2f, 0, -0.5f}, 0.4f, kWidth, kHeight);
  EXPECT_EQ(whole, (std::array<float, 4>{0, 0, kWidth, kHeight})) << "across the near plane";
}

}  // namespace
