#include "run/zombie_controller.h"

#include "audio/audios_manager.h"
#include "names/sounds.h"
#include "names/tags.h"
#include "platform/core/engine.h"
#include "platform/systems/animation.h"
#include "platform/systems/render.h"
#include "run/run_state.h"

namespace run {

// The growl is held back this long after the scene starts.
constexpr double kQuietStart = 1.2;

void ZombieController::onStart() {
  target = engine().findWithTag(names::tag::Player);
  anim = gameObject().getComponent<platform::ClipPlayer>();
  itStart = true;
  invoke(&ZombieController::itPlay, kQuietStart);
}

void ZombieController::itPlay() { itStart = false; }

void ZombieController::onLateTick() {
  chooseMode();
  follow();
}

void ZombieController::chooseMode() {
  const RunState& rs = runState(engine());
  if (rs.iDie && !rs.iFly && !rs.iJump && !rs.iPlane) {
    attack();
    return;
  }
  if (rs.zombieFollow && !rs.iFly && !rs.iPlane)
    chase();
  else
    hide();
  playClip("ZombieRun", 1);
}

void ZombieController::attack() {
  showMesh(true);
  playClip("ZombieAttack", 0.65f);
  startPos.z = -1.7f;
}

void ZombieController::chase() {
  showMesh(true);
  startPos.z = -1.5f;
  if (!audioZ && !itStart) {
    audio::playSound(engine(), names::sound::Zomb);
    audioZ = true;
  }
}

void ZombieController::hide() {
  showMesh(false);
  // Only a hidden frame lets the next appearance growl again.
  audioZ = false;
  startPos.z = -5;
}

void ZombieController::playClip(const char* name, float speed) {
  if (!anim) return;
  anim->setSpeed(name, speed);
  anim->play(name);
}

void ZombieController::showMesh(bool on) {
  if (meshZombie) meshZombie->setVisible(on);
}

void ZombieController::follow() {
  if (!target) return;
  const float dt = time().deltaTime();
  const platform::Vec3 runner = target->transform().position();
  posZombie.x = platform::lerp(posZombie.x, runner.x, dt * 5);
  posZombie.y = platform::lerp(posZombie.y, runner.y + startPos.y, dt * 5);
  // A factor of 10 clamps to 1: exactly startPos.z behind.
  posZombie.z = platform::lerp(posZombie.z, runner.z + startPos.z, 10);
  // Below this the runner has fallen off the track; the zombie stays where it stood.
  if (runner.y >= -1) transform().setPosition(posZombie);
}

}  // namespace run
