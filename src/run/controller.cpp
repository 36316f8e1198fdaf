#include "run/controller.h"

#include "audio/audios_manager.h"
#include "audio/haptics.h"
#include "names/sounds.h"
#include "names/tags.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/systems/physics.h"
#include "run/run_input.h"
#include "run/run_state.h"

namespace run {

namespace {

using M = AnimationManager;
using platform::Vec3;

// Body shapes of the mover: centre, height (0 means the mover's minimum) and shadow scale.
constexpr Vec3 kStandCenter{0, 1.1f, 0};
constexpr float kStandHeight = 1.5f;
constexpr Vec3 kStandShadow{0.7f, 0.7f, 0.1f};
constexpr Vec3 kRollCenter{0, 0.6f, 0};
constexpr float kRollHeight = 0;
constexpr Vec3 kRollShadow{0.85f, 0.85f, 0.1f};

constexpr float kRunStartSpeed = 3.5f;
constexpr float kSpeedStep = 0.4f;
constexpr float kSpeedCap = 30;
constexpr float kChaseSeconds = 5;
constexpr float kShieldSeconds = 4;
constexpr float kRollSeconds = 0.55f;
constexpr float kFlightHeight = 10;  // reaching it shows air coins
constexpr float kFlightHold = 11;    // where a flight holds the runner
constexpr float kFallDeathY = -7;
constexpr float kLaneGlide = 9;  // lane blend factor per second
constexpr float kFastDropPower = 5;
constexpr float kPlaneEnd = 18;

void show(const platform::Handle<platform::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

RunState& Controller::state() const { return runState(engine()); }

void Controller::playSound(std::string_view name) { audio::playSound(engine(), name); }

void Controller::animate(AnimationManager::StateMethod s) {
  if (animationManager) animationManager->setState(s);
}

bool Controller::grounded() const { return controller && controller->isGrounded(); }

Vec3 Controller::rayOrigin() const {
  return raycast ? raycast->transform().position() : transform().position();
}

platform::GameObject* Controller::rayHit(const Vec3& dir, float maxDistance) const {
  auto hit = engine().system<platform::PhysicsWorld>().raycast(rayOrigin(), dir, maxDistance);
  return hit && hit->collider ? &hit->collider->gameObject() : nullptr;
}

bool Controller::rayHits(const Vec3& dir, float maxDistance, std::string_view tag,
                         std::string_view orTag) const {
  const platform::GameObject* other = rayHit(dir, maxDistance);
  return other && (other->compareTag(tag) || (!orTag.empty() && other->compareTag(orTag)));
}

Controller::SwipeDirection Controller::getSwipeDirection() {
  const SwipeDirection pending = sSwipeDirection;
  if (pending != SwipeDirection::Null) sSwipeDirection = SwipeDirection::Null;
  return pending;
}

// --- First-frame hook

void Controller::onStart() {
  resetRun();
  show(dieEffect, false);
  show(shieldEffect, false);
  resetSwipes();
  takeParts();
  RunState& rs = state();
  rs.doubleJump = rs.iMagnet = rs.iDie = rs.iFly = rs.iPlane = false;
  canControl = true;
  rs.cM = rs.cJ = rs.cF = rs.pl = rs.rollTime = 0;
  readUpgrades();
}

void Controller::resetRun() {
  RunState& rs = state();
  rs.Distance = 0;
  rs.speed = kRunStartSpeed;
  rs.zombieFollow = true;
}

void Controller::resetSwipes() {
  sSwipeDirection = SwipeDirection::Null;
  iTouchStateFlag = 0;
  fInitialX = fInitialY = fFinalX = fFinalY = inputX = inputY = 0;
}

void Controller::takeParts() {
  animationManager = gameObject().getComponent<AnimationManager>();
  controller = gameObject().getComponent<platform::CharacterMover>();
  platform::Transform* shadow = transform().find("ShadowPlane");
  ShadowPlane = shadow ? &shadow->gameObject() : nullptr;
  if (raycast) rayRest = raycast->transform().localPosition();
}

void Controller::readUpgrades() {
  const persistence::ProgressStore& store = persistence::progress(engine());
  mgn = store.getInt(persistence::keys::MagnetLevel);
  kvr = store.getInt(persistence::keys::CarpetLevel);
  x2t = store.getInt(persistence::keys::DoubleCoinsLevel);
  bts = store.getInt(persistence::keys::BootsLevel);
  RunState& rs = state();
  rs.magnetTime = durationForLevel(mgn);
  rs.flyTime = durationForLevel(kvr);
  rs.doubleCoinTime = durationForLevel(x2t);
  rs.doubleJumpTime = durationForLevel(bts);
}

// --- Physics tick

void Controller::onPhysicsTick() {
  setShadow();
  groundContact();
  sideRay({1, 0, 0}, touchingRight, true);
  sideRay({-1, 0, 0}, touchingLeft, false);
  lavaRay();
  flightClimb();
}

void Controller::groundContact() {
  if (grounded()) moveDirection.y = 0;
}

void Controller::sideRay(const Vec3& dir, bool& touching, bool stumbleLeft) {
  const bool hit = rayHits(dir, 0.25f, names::tag::Obstracles, names::tag::Floor);
  // A contact lasts as long as the ray keeps meeting something: a slow frame runs two or three
  // ticks with no move between them, and a stumble there must not turn into a death.
  const bool fresh = hit && !touching;
  touching = hit;
  if (!fresh) return;
  RunState& rs = state();
  if (rs.zombieFollow) {
    startRoutine(Dead());
    return;
  }
  // A stumble: the chase starts and the runner is steered one lane away from the hit.
  rs.zombieFollow = true;
  startRoutine(stumbleLeft ? Left() : Right());
}

void Controller::lavaRay() {
  platform::GameObject* slab = rayHit({0, -1, 0}, 0.7f);
  if (!slab || !slab->compareTag(names::tag::Lava)) return;
  // The ray meets a slab at every tick the runner is over it: one slab is one touch.
  if (lavaTouched == slab) return;
  lavaTouched = slab;
  RunState& rs = state();
  // The shield takes the touch whole: a chase started here would outlive it, and the next
  // stumble would kill a runner that was shielded when it met the lava.
  if (rs.SaveMe) return;
  if (rs.zombieFollow) {
    startRoutine(Dead());
    return;
  }
  rs.zombieFollow = true;
  animate(&M::Lava);
}

void Controller::flightClimb() {
  const RunState& rs = state();
  if (rs.iFly || rs.iPlane) moveDirection.y = rs.jumpHeight;
}

void Controller::setShadow() {
  if (!ShadowPlane) return;
  const RunState& rs = state();
  const bool falling = !grounded() && !rs.iJump;
  ShadowPlane->setActive(!(rs.iPlane || rs.iFly || rs.iDie || falling));
  const Vec3 at = transform().position();
  if (jumpUsed >= 1) ShadowPlane->transform().setPosition({at.x, at.y - rs.jumpHeight / 7, at.z});
  if (grounded()) {
    const Vec3 local = transform().localPosition();
    ShadowPlane->transform().setPosition({local.x, 0.1f, local.z - 0.35f});
  }
}

// --- Frame tick

void Controller::onTick() {
  chaseTimer();
  afterSave();
  shieldPhase();
  swipes();
  motion();
  const RunState& rs = state();
  if (rs.pause || rs.iDie) return;
  frontRay();
  distanceAndSpeed();
  landing();
  falling();
  magnetTimer();
  bootsTimer();
  flights();
  fallDeath();
  rollAndShape();
}

void Controller::chaseTimer() {
  RunState& rs = state();
  if (!rs.zombieFollow) return;
  zt += time().deltaTime();
  if (zt > kChaseSeconds) {
    rs.zombieFollow = false;
    zt = 0;
  }
}

// A save-me revives the runner where it lies. One that fell has nothing under it and would
// only die again, the potato bought nothing: it is put back on the track instead.
void Controller::afterSave() {
  const RunState& rs = state();
  const bool saved = deadAtLastTick && !rs.iDie && rs.SaveMe;
  deadAtLastTick = rs.iDie;
  if (saved && !groundBelow()) backOnTrack();
}

void Controller::shieldPhase() {
  RunState& rs = state();
  if (!rs.SaveMe) return;
  savingTime += time().deltaTime();
  show(shieldEffect, true);
  if (!animPlaySaving) {
    animate(&M::Run);
    animPlaySaving = true;
  }
  if (savingTime > kShieldSeconds) endShield();
  rs.iDie = false;
  show(dieEffect, false);
}

void Controller::endShield() {
  savingTime = 0;
  state().SaveMe = false;
  animPlaySaving = false;
  show(shieldEffect, false);
}

void Controller::swipes() {
  const RunState& rs = state();
  if (!canControl || rs.iDie || rs.pause) return;
  RunInput& feed = runInput(engine());
  if (feed.swipeFed) {
    sSwipeDirection = feed.swipeFed();
  } else {
    detectSwipe();
    desktopKeys();
  }
  if (sSwipeDirection == SwipeDirection::Null) {
    direction = SwipeDirection::Null;
    return;
  }
  if (feed.swipeTaken) feed.swipeTaken(sSwipeDirection);
  direction = sSwipeDirection;
  sSwipeDirection = SwipeDirection::Null;
  switch (direction) {
    case SwipeDirection::Duck:
      state().iRoll = true;  // the roll starts in rollAndShape
      break;
    case SwipeDirection::Jump:
      startRoutine(Jump());
      break;
    case SwipeDirection::Right:
      startRoutine(Right());
      break;
    case SwipeDirection::Left:
      startRoutine(Left());
      break;
    case SwipeDirection::Null:
      break;
  }
}

void Controller::motion() {
  const RunState& rs = state();
  const float dt = time().deltaTime();
  // The runner is not turned during a run, so this keeps the vector as it is.
  moveDirection = transform().transformDirection(moveDirection) * 1.0f;
  moveDirection.z = rs.speed * 2 * static_cast<float>(speedBonus);
  if (rs.iDie) moveDirection.z = 0;
  moveDirection.y -= gravity * dt * static_cast<float>(gPower);
  // A frame without time (the one that ends a pause, or starts a scene left paused) moves
  // nothing; a zero move would also report no ground, and the runner would show its landing.
  if (controller && dt > 0) controller->move(moveDirection * dt);
  // The only sideways motion: the runner glides towards its lane.
  const Vec3 at = transform().position();
  transform().setPosition(platform::lerp(at, Vec3(curPosition, at.y, at.z), dt * kLaneGlide));
}

void Controller::frontRay() {
  if (state().SaveMe) return;
  if (rayHits({0, 0, 1}, 0.5f, names::tag::Obstracles)) startRoutine(Dead());
}

void Controller::distanceAndSpeed() {
  RunState& rs = state();
  speedBonus = rs.iFly || rs.iPlane ? 2 : 1;
  rs.Distance += time().deltaTime() * (rs.speed * 0.5f * static_cast<float>(speedBonus) / 3);
  if (rs.Distance > speedAddDistance) AddSpeed();
}

void Controller::landing() {
  RunState& rs = state();
  if (!rs.iJump) {
    // A single boots jump never sets iJump, so its count ends here on the ground; else the
    // next jump would get no jump in the air.
    if (grounded()) jumpUsed = 0;
    return;
  }
  // Only the first jump of this runner is held: the timer is never restored.
  timeJumping -= time().deltaTime();
  if (timeJumping < 0 && grounded()) {
    jumpUsed = 0;
    rs.iJump = false;
  }
}

void Controller::falling() {
  // Nothing falls in a frame without time: a scene started with the time scale still at 0 (a
  // restart from the pause panel) has not moved its runner onto the ground yet.
  if (time().deltaTime() <= 0) return;
  const RunState& rs = state();
  // A boots jump leaves iJump clear: its own clip leads on to the landing one.
  const bool bootsJump = jumpUsed > 0;
  if (!grounded() && !rs.iJump && !bootsJump && !rs.iFly && !rs.iPlane) animate(&M::JumpEnd);
}

void Controller::magnetTimer() {
  RunState& rs = state();
  powerUpTimer(
      {.on = rs.iMagnet, .counter = rs.cM, .duration = rs.magnetTime, .objects = {&magnetObject}});
}

void Controller::bootsTimer() {
  RunState& rs = state();
  powerUpTimer({.on = rs.doubleJump,
                .counter = rs.cJ,
                .duration = rs.doubleJumpTime,
                .objects = {&lTap, &rTap}});
}

void Controller::powerUpTimer(const PowerUpTimer& t) {
  if (!t.on) return;
  for (const auto* o : t.objects) show(*o, true);
  t.counter += time().deltaTime();
  if (t.counter >= t.duration) {
    t.on = false;
    for (const auto* o : t.objects) show(*o, false);
    t.counter = 0;
  }
}

void Controller::flights() {
  RunState& rs = state();
  if (rs.iFly) {
    carpet();
  } else if (rs.iPlane) {
    plane();
  } else if (setGrav && grounded()) {
    setGrav = false;
    gravity = 30;
  }
}

void Controller::carpet() {
  RunState& rs = state();
  flight({.on = rs.iFly,
          .counter = rs.cF,
          .fadeAt = rs.flyTime + 3,
          .landAt = rs.flyTime + 3.1f,
          .gravity = 30,
          .object = jpuckObject,
          .takeOffStarted = flyAnimation,
          .takeOff = &Controller::FlyAnim});
}

void Controller::plane() {
  RunState& rs = state();
  flight({.on = rs.iPlane,
          .counter = rs.pl,
          .fadeAt = kPlaneEnd,
          .landAt = kPlaneEnd + 0.1f,
          .gravity = 22,
          .object = planeObject,
          .takeOffStarted = planeAnimation,
          .takeOff = &Controller::PlaneAnim});
}

void Controller::flight(const Flight& f) {
  RunState& rs = state();
  const float dt = time().deltaTime();
  show(f.object, true);
  if (!f.takeOffStarted) (this->*f.takeOff)();
  const float before = f.counter;
  f.counter += dt;
  // Over a hole the flight goes on until the descent can come down on floor.
  if (before < f.fadeAt && f.counter >= f.fadeAt && !readyToDescend(f)) f.counter = before;
  const Vec3 at = transform().position();
  if (at.y >= kFlightHeight) {
    rs.coinIsVisible = true;
    transform().setPosition({at.x, kFlightHold, at.z});
  }
  if (f.counter >= f.fadeAt) {
    rs.coinIsVisible = false;
    show(f.object, false);
    gravity = f.gravity;
    f.takeOffStarted = false;
    moveDirection.y += dt * -f.gravity;
  }
  if (f.counter >= f.landAt) {
    f.on = false;
    f.counter = 0;
    // The climb ends with the flight: the runner comes down from flight height, not up first.
    moveDirection.y = 0;
    setGrav = true;
    rs.SaveMe = true;  // the runner lands in a shield phase
  }
}

void Controller::fallDeath() {
  if (transform().position().y >= kFallDeathY) return;
  // No sound, animation or effect: the runner is simply gone, and no shield brings it back, so
  // the death stands for the HUD whatever order the two tick in.
  if (!state().iDie) audio::vibrate(engine(), audio::kDeathVibrationMs);
  state().iDie = true;
  if (state().SaveMe) endShield();
}

void Controller::standingShape() {
  rolling = false;
  if (controller) {
    controller->setCapsuleCenter(kStandCenter);
    controller->setHeight(kStandHeight);
  }
  if (ShadowPlane) ShadowPlane->transform().setLocalScale(kStandShadow);
  placeRays(rayRest);
}

// The rays go down with the body, whatever clip a lane change or a bounce plays meanwhile.
void Controller::rollingShape() {
  rolling = true;
  if (controller) {
    controller->setCapsuleCenter(kRollCenter);
    controller->setHeight(kRollHeight);
  }
  if (ShadowPlane) ShadowPlane->transform().setLocalScale(kRollShadow);
  placeRays(rayRest - Vec3(0, rollRayDrop, 0));
}

void Controller::placeRays(const Vec3& local) {
  if (raycast && raycast->transform().localPosition() != local)
    raycast->transform().setLocalPosition(local);
}

void Controller::rollAndShape() {
  RunState& rs = state();
  if (!rs.iRoll) {
    standingShape();
    return;
  }
  const bool flying = rs.iFly || rs.iPlane;
  if (grounded() && !flying && rs.rollTime == 0 && !rs.iJump) {
    animate(&M::Roll);
    rollingShape();
    gPower = 1;
    playSound(names::sound::Swipe);
  } else if (!grounded() && !flying && gPower != kFastDropPower) {
    // A down swipe in the air: drop fast, and roll where the runner lands (the roll's start
    // brings the gravity back).
    gPower = static_cast<int>(kFastDropPower);
    playSound(names::sound::Swipe);
    rs.rollTime = 0;  // a roll cut short must not hold off the one on landing
    return;
  }
  // A roll asked for waits for the ground (after a drop, or while a jump lands); one asked for
  // in a flight runs out unstarted, also when the flight ends first.
  if (!rolling && !flying && rs.rollTime == 0) return;
  rs.rollTime += time().deltaTime();
  if (rs.rollTime >= kRollSeconds) endRoll();
}

void Controller::endRoll() {
  RunState& rs = state();
  rs.iRoll = false;
  rs.rollTime = 0;
  // Up on its feet: the run, rather than the roll's last pose until the next move (and a roll
  // right after this one starts its clip afresh).
  if (animationManager && animationManager->animationState.method() == &M::Roll) animate(&M::Run);
}

// --- Speed-ups and flights

void Controller::AddSpeed() {
  RunState& rs = state();
  rs.speed += kSpeedStep;
  speedAddDistance *= 2;
  if (rs.speed > kSpeedCap) rs.speed = kSpeedCap;
}

void Controller::FlyAnim() {
  flyAnimation = true;
  animate(&M::FlyUp);
}

void Controller::PlaneAnim() {
  planeAnimation = true;
  animate(&M::PlaneUp);
}

// --- Routines

platform::Routine Controller::Jump() {
  RunState& rs = state();
  if (!rs.iPlane && !rs.iFly && jumpUsed <= 1 && !rs.iJump) {
    gPower = 1;
    rs.iRoll = false;
    rs.rollTime = 0;  // the roll is over: a stale count would refuse the next roll start
    if (grounded() && !rs.doubleJump) {
      animate(&M::JumpStart2);
      moveDirection.y = rs.jumpHeight;
      rs.iJump = true;
      playSound(names::sound::Jump);
      jumpUsed += 1;
    }
    // With the boots the first jump leaves iJump clear, so a second one is allowed in the air.
    if (rs.doubleJump) {
      animate(&M::JumpStart);
      moveDirection.y = rs.jumpHeight;
      jumpUsed += 1;
      playSound(names::sound::Jump);
      if (jumpUsed > 1) rs.iJump = true;
    }
  }
  co_await platform::waitSeconds(0.1);
}

platform::Routine Controller::Left() {
  laneStep(-1);
  co_await platform::waitSeconds(1);
}

platform::Routine Controller::Right() {
  laneStep(1);
  co_await platform::waitSeconds(1);
}

void Controller::laneStep(float side) {
  RunState& rs = state();
  const bool left = side < 0;
  const float outer = side * swipeDistance;
  if (curPosition == 0 || curPosition == -outer) {
    curPosition = curPosition == 0 ? outer : 0;
    playSound(names::sound::Swipe);
    if (rs.iFly)
      animate(left ? &M::FlyLeft : &M::FlyRight);
    else if (rs.iPlane)
      animate(left ? &M::PlaneLeft : &M::PlaneRight);
    else
      animate(left ? &M::TurnLeft : &M::TurnRight);
    return;
  }
  // Already in the outer lane on that side: a bounce, shown as the opposite turn.
  if (!rs.iPlane && !rs.iFly && !rs.iJump) {
    animate(left ? &M::TurnRight : &M::TurnLeft);
    playSound(names::sound::Hit);
  }
}

platform::Routine Controller::Dead() {
  RunState& rs = state();
  // The shield holds the death flag clear for every reader, whatever order they tick in: a hit
  // in it does not set the flag at all (nor play "Hit" or the death clip at every tick).
  if (rs.iDie || rs.SaveMe) co_return;
  playSound(names::sound::Hit);
  audio::vibrate(engine(), audio::kDeathVibrationMs);
  rs.iDie = true;
  animate(&M::Die);
  show(dieEffect, true);
  co_await platform::waitSeconds(1);
}

}  // namespace run
