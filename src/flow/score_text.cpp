/*
 * The distance is rounded before the zero goes on, so 123.4 never reads 1234.
 */
#include "flow/score_text.h"

#include "platform/core/text.h"

namespace flow {

std::string hudDistanceText(double distance) { return platform::formatPadded7(distance) + "0"; }

std::string scoreText(double distance) { return platform::formatF0(distance) + "0"; }

}  // namespace flow
