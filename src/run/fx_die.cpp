/*
 * Scales the spin by frame time: 90 degrees per second turns 1.5 degrees in a 1/60 s frame.
 */
#include "run/fx_die.h"

#include "platform/core/engine.h"

namespace run {

void FX_Die::onTick() { transform().rotate(rotation * time().deltaTime()); }

}  // namespace run
