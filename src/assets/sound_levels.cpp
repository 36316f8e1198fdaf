#include "assets/sound_levels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assets {

SoundLevel measure(const platform::AudioClip& clip) {
  SoundLevel l;
  const std::size_t frames = clip.frames();
  if (frames == 0) return l;
  // Both channels count: a stereo clip is heard on both.
  std::vector<double> power(frames);
  double sum = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const float a = clip.sample(i, 0), b = clip.sample(i, 1);
    l.peak = std::max({l.peak, std::abs(a), std::abs(b)});
    power[i] = 0.5 * (static_cast<double>(a) * a + static_cast<double>(b) * b);
    sum += power[i];
  }
  l.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(frames)));
  // A running window of 100 ms, or the whole clip when it is shorter.
  const std::size_t window =
      std::min(frames, static_cast<std::size_t>(platform::AudioClip::kSampleRate / 10));
  double run = 0, best = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    run += power[i];
    if (i >= window) run -= power[i - window];
    if (i + 1 >= window) best = std::max(best, run);
  }
  l.shortRms = static_cast<float>(std::sqrt(std::max(0.0, best) / static_cast<double>(window)));
  return l;
}

}  // namespace assets
