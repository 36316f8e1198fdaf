// Holds the frame rate to the engine's target when vertical sync does not: frames start on a
// beat one period apart. A frame a little late starts at once and the beat holds; after a stall
// of more than a period the beat starts again from now, so no run of frames rushes to catch up.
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
