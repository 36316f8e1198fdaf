// Frame pacing to the engine's target rate, and the once-a-second figures of --stats.
#include <gtest/gtest.h>

#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/frame_stats.h"

namespace {

using platform::sdl::FramePacer;
using platform::sdl::FrameStats;

TEST(FramePacer, HoldsFramesToTheTargetRate) {
  FramePacer p;
  // 50 per second: frames start 20 ms apart however quickly the one before ended.
  EXPECT_DOUBLE_EQ(p.delayBefore(10.000, 50, 0), 0);
  EXPECT_NEAR(p.delayBefore(10.005, 50, 0), 0.015, 1e-9);
  EXPECT_NEAR(p.delayBefore(10.021, 50, 0), 0.019, 1e-9);  // due at 10.040
  // A frame that ran a little late starts at once and the schedule keeps its beat.
  EXPECT_DOUBLE_EQ(p.delayBefore(10.065, 50, 0), 0);       // due at 10.060
  EXPECT_NEAR(p.delayBefore(10.070, 50, 0), 0.010, 1e-9);  // due at 10.080
  // A long stall moves the schedule instead of rushing several frames to catch up.
  EXPECT_DOUBLE_EQ(p.delayBefore(11.000, 50, 0), 0);
  EXPECT_NEAR(p.delayBefore(11.001, 50, 0), 0.019, 1e-9);
}

TEST(FramePacer, NoWaitingWithoutATargetOrWithVerticalSync) {
  struct Case {
    int target, vSync;
  };
  for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{60, 1}, Case{30, 2}}) {
    FramePacer p;
    for (double t = 0; t < 0.1; t += 0.001)
      EXPECT_DOUBLE_EQ(p.delayBefore(t, c.target, c.vSync), 0) << c.target << " " << c.vSync;
  }
  // Turning vertical sync off again starts a fresh schedule.
  FramePacer p;
  p.delayBefore(0, 60, 0);
  p.delayBefore(0.001, 60, 1);
  EXPECT_DOUBLE_EQ(p.delayBefore(5.0, 60, 0), 0);
  EXPECT_NEAR(p.delayBefore(5.001, 60, 0), 1.0 / 60 - 0.001, 1e-9);
}

TEST(FrameStats, PercentileByNearestRank) {
  std::vector<double> v;
  for (int i = 100; i >= 1; --i) v.push_back(i);
  EXPECT_DOUBLE_EQ(FrameStats::percentile(v, 0.5), 50);
  EXPECT_DOUBLE_EQ(FrameStats::percentile(v, 0.99), 99);
  EXPECT_DOUBLE_EQ(FrameStats::percentile(v, 1), 100);
  EXPECT_DOUBLE_EQ(FrameStats::percentile(v, 0), 1);
  EXPECT_DOUBLE_EQ(FrameStats::percentile({7}, 0.99), 7);
  EXPECT_DOUBLE_EQ(FrameStats::percentile({}, 0.5), 0);
}

TEST(FrameStats, OneLineASecondWithTheSecondsFigures) {
  FrameStats s;
  for (int i = 0; i < 49; ++i) {
    s.add(0.02, 0.01, 30, i % 5 == 0 ? 2 : 1);  // 50 frames carry 60 steps
    EXPECT_FALSE(s.due());
  }
  s.add(0.02, 0.01, 40, 1);  // the 50th frame completes the second
  ASSERT_TRUE(s.due());
  const std::string line = s.line();
  EXPECT_NE(line.find("50 fps"), std::string::npos) << line;
  EXPECT_NE(line.find("frame 20.0 ms"), std::string::npos) << line;
  EXPECT_NE(line.find("cpu 10.0 ms per frame"), std::string::npos) << line;
  EXPECT_NE(line.find("30 draw calls per frame"), std::string::npos) << line;  // 30.2
  EXPECT_NE(line.find("60 steps a second"), std::string::npos) << line;
  // The next second starts empty.
  EXPECT_FALSE(s.due());
  s.add(1.5, 0.1, 10, 8);
  EXPECT_NE(s.line().find("1 fps"), std::string::npos);
}

}  // namespace
