/*
 * Plays the clip of one current state at a time: onTick calls the state method held in
 * animationState, which plays its set's clip and may pick a successor from the clip's normalised
 * time. Code outside, such as Controller, picks states through setState and shares the RunState
 * flags that some states check here. Idle, Run, Roll, Die, Lava, Fly and Plane have no exit of
 * their own and last until setState is called from elsewhere.
 */
#include "run/animation_manager.h"

#include <array>
#include <utility>

#include "platform/core/engine.h"
#include "platform/systems/animation.h"
#include "platform/systems/physics.h"
#include "run/run_state.h"

namespace run {

namespace {

using M = AnimationManager;

// Names for the state dump, in the order the states are declared.
constexpr std::array<std::pair<M::StateMethod, const char*>, 21> kStateNames = {{
    {&M::Idle, "Idle"},
    {&M::Idle2, "Idle2"},
    {&M::Run, "Run"},
    {&M::TurnLeft, "TurnLeft"},
    {&M::TurnRight, "TurnRight"},
    {&M::Roll, "Roll"},
    {&M::JumpStart, "JumpStart"},
    {&M::JumpStart2, "JumpStart2"},
    {&M::JumpLoop, "JumpLoop"},
    {&M::JumpEnd, "JumpEnd"},
    {&M::Die, "Die"},
    {&M::Lava, "Lava"},
    {&M::FlyUp, "FlyUp"},
    {&M::Fly, "Fly"},
    {&M::FlyLeft, "FlyLeft"},
    {&M::FlyRight, "FlyRight"},
    {&M::Select, "Select"},
    {&M::PlaneUp, "PlaneUp"},
    {&M::Plane, "Plane"},
    {&M::PlaneLeft, "PlaneLeft"},
    {&M::PlaneRight, "PlaneRight"},
}};

}  // namespace

std::string AnimationManager::stateName() const {
  if (!animationState) return "";
  for (const auto& [method, name] : kStateNames)
    if (method == animationState.method()) return name;
  // Reached when the state's method has no row in kStateNames, so a new state needs one there.
  return "";
}

void AnimationManager::onStart() {
  // Replaces whatever state was set before the first frame, so isMenu has to be set by then.
  setState(isMenu ? &M::Idle2 : &M::Run);
  cc = gameObject().getComponent<platform::CharacterMover>();
  animationComponent = gameObject().getComponent<platform::ClipPlayer>();
}

void AnimationManager::onTick() {
  // The state may call setState during this call; the handle it stores is run on the next tick, so
  // one tick runs at most one state.
  if (animationState) animationState();
  freezeWhilePaused();
}

void AnimationManager::freezeWhilePaused() {
  if (animationComponent) animationComponent->setEnabled(!runState(engine()).pause);
}

// --- Clip helpers

float AnimationManager::playAsIs(const AnimationSet& set) {
  // The 0 returned without a player or clip stays below every exit threshold, so a timed state
  // then waits; only JumpEnd can still leave, on ground contact.
  if (!animationComponent || !set.animation) return 0;
  const std::string& name = set.animation->name();
  animationComponent->play(name);
  return animationComponent->normalizedTime(name);
}

void AnimationManager::setClipSpeed(const AnimationSet& set, float speed) {
  if (animationComponent && set.animation)
    animationComponent->setSpeed(set.animation->name(), speed);
}

float AnimationManager::playAtSetSpeed(const AnimationSet& set) {
  setClipSpeed(set, set.speedAnimation);
  return playAsIs(set);
}

void AnimationManager::exitAfter(float t, float end, StateMethod next) {
  if (t > end) setState(next);
}

// --- States

void AnimationManager::Idle() { playAtSetSpeed(idleAnimation); }

void AnimationManager::Idle2() { exitAfter(playAtSetSpeed(idleAnimation2), 0.95f, &M::Idle); }

void AnimationManager::Select() { exitAfter(playAtSetSpeed(selectAnimation), 0.99f, &M::Idle); }

void AnimationManager::Run() {
  const RunState& rs = runState(engine());
  // The clip that was playing goes on while the runner flies, lies dead or rolls.
  if (rs.iFly || rs.iDie || rs.iPlane || rs.iRoll) return;
  // Recomputed at each tick so the clip keeps up with the run: a speed of 3.5 with a set speed of
  // 0.2 gives 0.7.
  speed_Run = rs.speed * runAnimation.speedAnimation;
  setClipSpeed(runAnimation, speed_Run);
  playAsIs(runAnimation);
}

void AnimationManager::TurnLeft() { exitAfter(playAtSetSpeed(turnLeftAnimation), 0.95f, &M::Run); }

void AnimationManager::TurnRight() {
  exitAfter(playAtSetSpeed(turnRightAnimation), 0.95f, &M::Run);
}

void AnimationManager::Roll() { playAtSetSpeed(rollAnimation); }

void AnimationManager::JumpStart() {
  const float t = playAsIs(jumpStartAnimation);
  const RunState& rs = runState(engine());
  // With the boots, Controller::Jump sets iJump only on the second jump. At t = 0.92 that jump
  // goes on to JumpLoop; a first one stays here until t passes 0.95, then goes to JumpEnd.
  if (t > 0.9f && rs.iJump && rs.doubleJump)
    setState(&M::JumpLoop);
  else
    exitAfter(t, 0.95f, &M::JumpEnd);
}

void AnimationManager::JumpStart2() {
  const float t = playAtSetSpeed(jumpStartAnimation2);
  if (t > 0.9f && runState(engine()).iJump)
    setState(&M::JumpLoop);
  else
    exitAfter(t, 0.95f, &M::JumpEnd);
}

void AnimationManager::JumpLoop() {
  exitAfter(playAtSetSpeed(jumpLoopAnimation), 0.95f, &M::JumpEnd);
}

void AnimationManager::JumpEnd() {
  const float t = playAsIs(jumpEndAnimation);
  // Landing cuts the clip short; without a mover only the clip's time ends the state.
  if (t > 0.9f || (cc && cc->isGrounded())) setState(&M::Run);
}

void AnimationManager::Die() { playAtSetSpeed(dieAnimation); }

void AnimationManager::Lava() {
  // A death keeps its own clip.
  if (runState(engine()).iDie) return;
  playAtSetSpeed(lavaAnimation);
}

void AnimationManager::FlyUp() { exitAfter(playAtSetSpeed(flyUpAnimation), 0.95f, &M::Fly); }

// A flight that ends in the air leaves this state through Controller::falling, which sets JumpEnd
// unless a jump is still counted.
void AnimationManager::Fly() {
  playAsIs(flyAnimation);
  speedFly = flyAnimation.speedAnimation;
  setClipSpeed(flyAnimation, speedFly);
}

void AnimationManager::FlyLeft() { exitAfter(playAtSetSpeed(flyLeftAnimation), 0.95f, &M::Fly); }

void AnimationManager::FlyRight() { exitAfter(playAtSetSpeed(flyRightAnimation), 0.95f, &M::Fly); }

void AnimationManager::PlaneUp() { exitAfter(playAtSetSpeed(planeUpAnimation), 0.95f, &M::Plane); }

void AnimationManager::Plane() {
  playAsIs(planeAnimation);
  setClipSpeed(planeAnimation, planeAnimation.speedAnimation);
}

void AnimationManager::PlaneLeft() {
  exitAfter(playAtSetSpeed(planeLeftAnimation), 0.95f, &M::Plane);
}

void AnimationManager::PlaneRight() {
  exitAfter(playAtSetSpeed(planeRightAnimation), 0.95f, &M::Plane);
}

}  // namespace run
