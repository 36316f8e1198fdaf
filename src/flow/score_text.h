// Score texts: a distance shows rounded with a "0" appended, so it reads as ten times itself.
#pragma once

#include <string>

namespace flow {

// The run HUD's form: at least seven digits with leading zeros, then "0" (1234.6 -> 00012350).
std::string hudDistanceText(double distance);
// Every other score label: no leading zeros, then "0" (123.4 -> 1230).
std::string scoreText(double distance);

}  // namespace flow
