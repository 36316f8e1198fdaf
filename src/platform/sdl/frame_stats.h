// Figures of the last second of frames, for `--stats`: frames per second, frame time (mean
// and the slowest 1 %), CPU time of the whole process per frame (the software GL driver's
// threads included), draw calls per frame and game steps per second (60 at every frame rate).
#pragma once

#include <string>
#include <vector>

namespace platform::sdl {

class FrameStats {
 public:
  void add(double frameSeconds, double cpuSeconds, int drawCalls, int steps);
  // True once a second's worth of frames is in (then take line(), which starts a new second).
  bool due() const { return elapsed_ >= 1.0; }
  std::string line();

  // The value under which `fraction` of the samples lie (nearest rank); 0 when empty.
  static double percentile(std::vector<double> samples, double fraction);

 private:
  std::vector<double> frames_;
  double elapsed_ = 0;
  double cpu_ = 0;
  long long drawCalls_ = 0;
  long long steps_ = 0;
};

// CPU seconds used by this process so far, every thread counted.
double processCpuSeconds();

}  // namespace platform::sdl
