/*
 * Rotates its object each tick, scaled by frame time so the speed doesn't follow frame rate.
 */
#include "track/fsp_continuous_rotation.h"

#include "platform/core/time.h"

namespace track {

void FSP_ContinuousRotation::onTick() {
  const float f = time().deltaTime();
  transform().rotate({X * f, Y * f, Z * f}, local ? platform::Space::Self : platform::Space::World);
}

}  // namespace track
