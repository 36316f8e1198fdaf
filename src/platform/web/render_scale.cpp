/*
 * Averages frame intervals over a window and moves the drawing density at most one step per
 * window, within limits that the device's pixel ratio also caps.
 */
#include "platform/web/render_scale.h"

#include <algorithm>

namespace platform::web {

RenderScale::RenderScale(double devicePixelRatio, Settings settings) : s_(settings) {
  setDevicePixelRatio(devicePixelRatio);
  density_ = most();
}

double RenderScale::most() const { return std::min(s_.most, ratio_); }
double RenderScale::least() const { return std::min(s_.least, ratio_); }

void RenderScale::setDevicePixelRatio(double ratio) {
  // The floor keeps scale() from dividing by zero.
  ratio_ = std::max(0.25, ratio);
  density_ = std::clamp(density_, least(), most());
}

float RenderScale::scale() const { return static_cast<float>(std::min(1.0, density_ / ratio_)); }

bool RenderScale::frame(double intervalMs) {
  const double ms = std::clamp(intervalMs, 0.0, s_.longestMs);
  clockMs_ += ms;
  windowSum_ += ms;
  ++windowFrames_;
  if (windowSum_ < s_.windowMs) return false;
  const double average = windowSum_ / windowFrames_;
  windowSum_ = 0;
  windowFrames_ = 0;
  const double was = density_;
  if (average > s_.slowMs) {
    density_ = std::max(least(), density_ - s_.step);
    // At the lower limit nothing changed, so no hold starts.
    if (density_ != was) {
      // With the default settings, a slow window at density 2 drops to 1.75, and 2 waits 8000 ms
      // of counted frame time.
      tooMuch_ = was;
      heldUntilMs_ = clockMs_ + s_.holdMs;
    }
  } else if (average < s_.roomMs) {
    const double next = std::min(most(), density_ + s_.step);
    // The density that ran long is tried again only once its hold is over.
    if (next < tooMuch_ - 1e-9 || clockMs_ >= heldUntilMs_) density_ = next;
  }
  return density_ != was;
}

}  // namespace platform::web
