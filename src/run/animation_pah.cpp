/*
 * Enables and rebinds anim's state animator at the start, and does nothing when either is missing.
 */
#include "run/animation_pah.h"

#include "platform/core/engine.h"
#include "platform/systems/animation.h"

namespace run {

void AnimationPah::onStart() {
  if (!anim) return;
  if (auto* animator = anim->getComponent<platform::StateAnimator>()) {
    animator->setEnabled(true);
    animator->rebind();
  }
}

}  // namespace run
