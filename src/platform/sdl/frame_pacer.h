// Holds the frame rate to the engine's target when vertical sync does not: each frame may start
// one period after the one before. A frame that ran late moves the schedule instead of making
// the next ones rush to catch up.
#pragma once

namespace platform::sdl {

class FramePacer {
 public:
  // Seconds to wait before the frame that is due now; `now` in seconds on any steady clock.
  // A target of 0 or less, or vertical sync on, means no waiting (the swap paces).
  double delayBefore(double now, int targetFrameRate, int vSyncCount);

 private:
  double next_ = -1;
};

}  // namespace platform::sdl
