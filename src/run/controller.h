// The runner: forward motion on three lanes, swipes, jumps, rolls, drops, flights, stumbles and
// deaths, power-up timers, distance and speed-ups. Writes most of the run state.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/mathx.h"
#include "run/animation_manager.h"

namespace platform {
class CharacterMover;
}

namespace run {

struct RunState;

class Controller : public platform::Behaviour {
 public:
  enum class SwipeDirection : int { Null = 0, Duck = 1, Jump = 2, Right = 3, Left = 4 };

  platform::CharacterMover* controller = nullptr;
  AnimationManager* animationManager = nullptr;
  platform::Handle<platform::GameObject> jpuckObject;
  platform::Handle<platform::GameObject> magnetObject;
  platform::Handle<platform::GameObject> lTap, rTap;
  platform::Handle<platform::GameObject> planeObject;
  float swipeDistance = 2;
  float speedAddDistance = 2.5f;
  platform::Handle<platform::GameObject> raycast;
  // How far the rolling shape lowers the ray origin (scene), so the rays follow the body.
  float rollRayDrop = 0;
  bool setGrav = false;
  bool canControl = false;
  bool flyAnimation = false;
  bool planeAnimation = false;
  float gravity = 30;
  float timeJumping = 0.3f;
  float savingTime = 0;
  float curPosition = 0;
  int gPower = 1;  // gravity multiplier: 1, or 5 after a fast drop
  int jumpUsed = 0;
  int speedBonus = 0;
  platform::Vec3 moveDirection{0};
  bool animPlaySaving = false;
  float zt = 0;  // seconds of the current zombie chase

  // Swipe detector
  SwipeDirection direction = SwipeDirection::Null;
  SwipeDirection sSwipeDirection = SwipeDirection::Null;
  float fSensitivity = 15;
  float fInitialX = 0, fInitialY = 0;
  float fFinalX = 0, fFinalY = 0;
  float inputX = 0, inputY = 0;
  float slope = 0;
  float fDistance = 0;
  int iTouchStateFlag = 0;

  platform::Handle<platform::GameObject> ShadowPlane;
  // The stored upgrade levels, read at the first frame.
  int mgn = 0;  // the magnet's ("m_LvL")
  int kvr = 0;  // the magic carpet's ("k_LvL")
  int bts = 0;  // the jump boots' ("b_LvL")
  int x2t = 0;  // the double coins' ("d_LvL")
  platform::Handle<platform::GameObject> dieEffect, shieldEffect;

  void onStart() override;
  void onPhysicsTick() override;
  void onTick() override;

  // The pending swipe, consumed.
  SwipeDirection getSwipeDirection();

  void setShadow();
  void AddSpeed();
  void FlyAnim();
  void PlaneAnim();
  platform::Routine Jump();
  platform::Routine Left();
  platform::Routine Right();
  platform::Routine Dead();

 private:
  RunState& state() const;
  void playSound(std::string_view name);
  void animate(AnimationManager::StateMethod s);
  bool grounded() const;
  platform::Vec3 rayOrigin() const;
  platform::GameObject* rayHit(const platform::Vec3& dir, float maxDistance) const;
  bool rayHits(const platform::Vec3& dir, float maxDistance, std::string_view tag,
               std::string_view orTag = {}) const;

  // First-frame hook
  void resetRun();
  void resetSwipes();
  void takeParts();
  void readUpgrades();

  // Physics tick
  void groundContact();
  void sideRay(const platform::Vec3& dir, bool& touching, bool stumbleLeft);
  void lavaRay();
  void flightClimb();

  // Frame tick
  void chaseTimer();
  void afterSave();
  void shieldPhase();
  void endShield();
  void swipes();
  void detectSwipe();
  void desktopKeys();
  SwipeDirection swipeDirection();
  void motion();
  void frontRay();
  void distanceAndSpeed();
  void landing();
  void falling();
  void magnetTimer();
  void bootsTimer();
  // What tells the magnet's timer from the boots'.
  struct PowerUpTimer {
    bool& on;
    float& counter;
    float duration;
    std::initializer_list<const platform::Handle<platform::GameObject>*> objects;  // shown while on
  };
  void powerUpTimer(const PowerUpTimer& t);
  void flights();
  void carpet();
  void plane();
  // What tells the carpet's frame from the plane's.
  struct Flight {
    bool& on;
    float& counter;
    float fadeAt;  // the object goes and the runner starts down
    float landAt;  // the flight ends in a shield phase
    float gravity;
    const platform::Handle<platform::GameObject>& object;
    bool& takeOffStarted;
    void (Controller::*takeOff)();
  };
  void flight(const Flight& f);
  // Whether the descent may start now: it comes down on floor, or has waited long enough.
  bool readyToDescend(const Flight& f);
  bool descentLandsOnFloor(const Flight& f) const;
  // Floor the whole way from z0 to z1 along the lane at x (holes are where it is missing).
  bool floorAlong(float x, float z0, float z1) const;
  void fallDeath();
  void rollAndShape();
  void endRoll();
  void standingShape();
  void rollingShape();
  void placeRays(const platform::Vec3& local);

  // The ray origin's local position in the standing shape, taken at the first frame.
  platform::Vec3 rayRest{0};
  // The roll has started (the rolling shape is on), as against asked for and waiting.
  bool rolling = false;
  // The side rays met something at the last physics tick: the same contact, no second touch.
  bool touchingRight = false, touchingLeft = false;
  // The lava slab touched last: staying on it is no second touch.
  platform::Handle<platform::GameObject> lavaTouched;
  // The death flag as the last frame tick found it, so a save-me is seen when it comes.
  bool deadAtLastTick = false;
  // Seconds the end of the current flight has waited for floor to come down on.
  float landingWait = 0;

  // A save-me of a runner with nothing under it (it fell): back onto the track ahead.
  bool groundBelow() const;
  void backOnTrack();
  // Where the floor begins at or beyond z.
  float floorAhead(float z) const;
  bool floorAt(float x, float z, float& top) const;
  void standAt(float x, float top, float z);
  // How far the body's bottom is above the runner's origin, in the shape it has now.
  float feetHeight() const;

  // One lane towards `side` (-1 left, +1 right), or a bounce at the edge.
  void laneStep(float side);
};

}  // namespace run
