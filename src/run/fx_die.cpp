/*
 * Scales each turn by the frame's time, keeping the spin independent of frame rate.
 */
#include "run/fx_die.h"

#include "platform/engine.h"

namespace run {

void FX_Die::onTick() { transform().rotate(rotation * time().deltaTime()); }

}  // namespace run
