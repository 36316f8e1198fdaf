#include "platform/sdl/frame_pacer.h"

#include <algorithm>

namespace platform::sdl {

double FramePacer::delayBefore(double now, int targetFrameRate, int vSyncCount) {
  if (targetFrameRate <= 0 || vSyncCount > 0) {
    next_ = -1;
    return 0;
  }
  const double period = 1.0 / targetFrameRate;
  // First frame, or a stall longer than a period: start the schedule from now.
  if (next_ < 0 || now - next_ > period) next_ = now;
  const double delay = std::max(0.0, next_ - now);
  next_ += period;
  return delay;
}

}  // namespace platform::sdl
