// Pictures a benchmark keeps for a person to look at: beside the program, in bench-output/
// (build/<preset>/bench/bench-output/), not in whatever folder it ran from.
#pragma once

#include <string>

#include "platform/services/capture.h"

namespace bench {

void savePng(const platform::RgbaImage& image, const std::string& name);

}  // namespace bench
