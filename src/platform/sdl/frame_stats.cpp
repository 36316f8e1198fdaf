/*
 * Adds up frame time, CPU time, draw calls and steps as frames come in, and keeps each frame time
 * for the percentile. Building the report line also clears the totals, so a line covers just the
 * frames added since the one before.
 */
#include "platform/sdl/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform::sdl {

void FrameStats::add(double frameSeconds, double cpuSeconds, int drawCalls, int steps) {
  frames_.push_back(frameSeconds);
  steps_ += steps;
  elapsed_ += frameSeconds;
  cpu_ += cpuSeconds;
  drawCalls_ += drawCalls;
}

double FrameStats::percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto n = static_cast<double>(samples.size());
  auto rank = static_cast<std::size_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * n));
  // Ranks count from 1: 60 samples at 0.99 give ceil(59.4) = 60, the largest. A fraction of 0
  // gives rank 0, which is lifted to 1 so that rank - 1 stays a valid index.
  rank = std::clamp<std::size_t>(rank, 1, samples.size());
  return samples[rank - 1];
}

std::string FrameStats::line() {
  const auto n = static_cast<double>(frames_.size());
  std::string out;
  if (n > 0) {
    char text[240];
    std::snprintf(text, sizeof text,
                  "stats: %.0f fps, frame %.1f ms (99th percentile %.1f ms), cpu %.1f ms per "
                  "frame, %.0f draw calls per frame, %.0f steps a second",
                  n / elapsed_, elapsed_ / n * 1000, percentile(frames_, 0.99) * 1000,
                  cpu_ / n * 1000, static_cast<double>(drawCalls_) / n,
                  static_cast<double>(steps_) / elapsed_);
    out = text;
  }
  frames_.clear();
  elapsed_ = cpu_ = 0;
  drawCalls_ = 0;
  steps_ = 0;
  return out;
}

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace platform::sdl
