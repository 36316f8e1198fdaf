/*
 * Schedules the removal once, at start, so no per-frame countdown is needed.
 */
#include "run/destroy_effect.h"

#include "platform/engine.h"

namespace run {

void DestroyEffect::onStart() { engine().destroy(gameObject(), time); }

}  // namespace run
