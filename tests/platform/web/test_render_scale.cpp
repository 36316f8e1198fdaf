// The browser's world density: capped, lowered a step per long half second, raised when frames
// have room, and not raised straight back to the density that ran long.
#include <gtest/gtest.h>

#include "platform/web/render_scale.h"

namespace {

using platform::web::RenderScale;

// Feeds frames of `ms` each for `totalMs`.
void run(RenderScale& r, double ms, double totalMs) {
  for (double t = 0; t < totalMs; t += ms) r.frame(ms);
}

TEST(RenderScale, StartsAtTheCapAndNeverDrawsPastTheDevice) {
  struct Case {
    double ratio, density;
    float scale;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 1}, Case{3, 2, 2.0f / 3}, Case{0.75, 0.75, 1}}) {
    RenderScale r(c.ratio);
    EXPECT_DOUBLE_EQ(r.density(), c.density) << "ratio " << c.ratio;
    EXPECT_FLOAT_EQ(r.scale(), c.scale) << "ratio " << c.ratio;
  }
}

TEST(RenderScale, LongFramesLowerItStepByStepDownToOneCssPixel) {
  RenderScale r(3);
  run(r, 50, 500);
  EXPECT_DOUBLE_EQ(r.density(), 1.75);
  run(r, 50, 5000);
  EXPECT_DOUBLE_EQ(r.density(), 1);
  EXPECT_FLOAT_EQ(r.scale(), 1.0f / 3);
  // A single long frame (a scene loading) among quick ones moves nothing.
  RenderScale quick(3);
  quick.frame(2000);
  run(quick, 16, 480);
  EXPECT_DOUBLE_EQ(quick.density(), 2);
}

TEST(RenderScale, RoomRaisesItButTheDensityThatRanLongWaitsItsHold) {
  RenderScale r(3);
  run(r, 50, 1000);  // 2 -> 1.75 -> 1.5
  ASSERT_DOUBLE_EQ(r.density(), 1.5);
  run(r, 16, 1000);  // 1.75 ran long: it waits out its hold
  EXPECT_DOUBLE_EQ(r.density(), 1.5);
  run(r, 16, 8000);  // the hold is over
  EXPECT_DOUBLE_EQ(r.density(), 2);
  // A frame pace between room and long keeps what it has.
  run(r, 18.5, 3000);
  EXPECT_DOUBLE_EQ(r.density(), 2);
}

TEST(RenderScale, AnotherPixelRatioKeepsTheDensityInsideItsBounds) {
  RenderScale r(3);
  r.setDevicePixelRatio(1);
  EXPECT_DOUBLE_EQ(r.density(), 1);
  EXPECT_FLOAT_EQ(r.scale(), 1);
}

}  // namespace
