/*
 * Sets the default clip's speed once at the start, then checks the run state every tick and stops
 * that clip while iDie is set.
 */
#include "run/set_animation_speed.h"

#include "platform/core/engine.h"
#include "platform/systems/animation.h"
#include "run/run_state.h"

namespace run {

void SetAnimationSpeed::onStart() {
  _ani = gameObject().getComponent<platform::ClipPlayer>();
  if (_ani) _ani->setSpeed(_ani->defaultClipName(), animSpeed);
}

void SetAnimationSpeed::onTick() {
  if (!_ani || !runState(engine()).iDie) return;
  if (_ani->isPlaying(_ani->defaultClipName())) _ani->stop();
}

}  // namespace run
