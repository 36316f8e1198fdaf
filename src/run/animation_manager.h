// Holds a character's current animation state (one of its own state methods) and runs it every
// frame; the transient states move on to the next one when their clip is nearly done.
#pragma once

#include <memory>
#include <string>

#include "platform/core/behaviour.h"

namespace platform {
class AnimationClip;
class CharacterMover;
class ClipPlayer;
}  // namespace platform

namespace run {

class AnimationManager : public platform::Behaviour {
 public:
  using StateMethod = void (AnimationManager::*)();

  struct AnimationSet {
    std::shared_ptr<const platform::AnimationClip> animation;
    float speedAnimation = 1;
  };

  // A callable reference to one state method of one manager.
  class AnimationHandle {
   public:
    AnimationHandle() = default;
    AnimationHandle(AnimationManager& owner, StateMethod method)
        : owner_(&owner), method_(method) {}
    void operator()() const { (owner_->*method_)(); }
    explicit operator bool() const { return owner_ != nullptr && method_ != nullptr; }
    StateMethod method() const { return method_; }

   private:
    AnimationManager* owner_ = nullptr;
    StateMethod method_ = nullptr;
  };

  bool isMenu = false;
  AnimationSet idleAnimation, idleAnimation2, selectAnimation, runAnimation, turnLeftAnimation,
      turnRightAnimation, rollAnimation, jumpStartAnimation, jumpStartAnimation2, jumpLoopAnimation,
      jumpEndAnimation, flyAnimation, flyUpAnimation, flyLeftAnimation, flyRightAnimation,
      planeAnimation, planeUpAnimation, planeLeftAnimation, planeRightAnimation, lavaAnimation,
      dieAnimation;
  AnimationHandle animationState;
  platform::CharacterMover* cc = nullptr;  // the character's mover, taken at the first frame
  platform::ClipPlayer* animationComponent = nullptr;
  float speed_Run = 0;
  float speedFly = 0;

  void onStart() override;
  void onTick() override;

  // Makes `state` the current state from the next frame tick on.
  void setState(StateMethod state) { animationState = AnimationHandle(*this, state); }
  // The current state's method name ("Run", "Die", ...), or "" before the first frame.
  std::string stateName() const;

  // --- States
  void Idle();
  void Idle2();
  void Run();
  void TurnLeft();
  void TurnRight();
  void Roll();
  void JumpStart();
  void JumpStart2();
  void JumpLoop();
  void JumpEnd();
  void Die();
  void Lava();
  void FlyUp();
  void Fly();
  void FlyLeft();
  void FlyRight();
  void Select();
  void PlaneUp();
  void Plane();
  void PlaneLeft();
  void PlaneRight();

 private:
  void setClipSpeed(const AnimationSet& set, float speed);
  // Sets the clip's speed to the set's and plays it; returns the clip's normalised time.
  float playAtSetSpeed(const AnimationSet& set);
  // Plays the clip at whatever speed it has.
  float playAsIs(const AnimationSet& set);
  void exitAfter(float t, float end, StateMethod next);
  void freezeWhilePaused();
};

}  // namespace run
