// The number texts the game shows and logs.
#pragma once

#include <string>

namespace platform {

// Rounds half away from zero, as the score labels expect (123.5 -> 124, -2.5 -> -3); NaN gives 0
// and values past the range of long long stop at its largest magnitude.
long long roundHalfAway(double v);

// The custom format "0000000": rounded, at least seven digits with leading zeros.
std::string formatPadded7(double v);
// The standard format "f0": rounded, no leading zeros.
std::string formatF0(double v);
// The default float text: shortest text that reads back to the same float, "." as separator
// whatever the locale.
std::string formatFloat(float v);

}  // namespace platform
