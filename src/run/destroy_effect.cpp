/*
 * Queues the object's destruction once, at start, with `time` as the delay.
 */
#include "run/destroy_effect.h"

#include "platform/core/engine.h"

namespace run {

void DestroyEffect::onStart() { engine().destroy(gameObject(), time); }

}  // namespace run
