#include "run/anim_pl.h"

#include "names/tags.h"
#include "platform/core/engine.h"
#include "platform/systems/animation.h"
#include "platform/systems/physics.h"
#include "run/camera_shake.h"
#include "run/run_state.h"

namespace run {

// The camera shakes a little after the clip starts, when the beast lands.
constexpr double kShakeDelay = 0.85;

void AnimPl::onStart() { _ani = obj ? obj->getComponent<platform::ClipPlayer>() : nullptr; }

void AnimPl::onTriggerEnter(platform::Collider& other) {
  // The clip player belongs to the prop: once the prop is gone, so is the player.
  if (!other.gameObject().compareTag(names::tag::Player) || !obj || !_ani) return;
  _ani->play();
  if (_ani->isPlaying("Mamont")) invoke(&AnimPl::ShakeCam, kShakeDelay);
}

void AnimPl::onTick() {
  if (!runState(engine()).iDie || !obj || !_ani) return;
  _ani->stop();
}

void AnimPl::ShakeCam() { CameraShake::Shake(engine(), 2, 0.07f, CameraShake::ShakeMode::XZ); }

}  // namespace run
