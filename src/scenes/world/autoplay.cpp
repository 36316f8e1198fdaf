/*
 * Plays the run by itself. A tick that is neither paused nor after a death checks progress and
 * then, once the controller has cleared the last swipe, measures the lane with look() and changes
 * lane, jumps, rolls or does nothing. It moves the runner only through the controller's swipe
 * field and sees obstacles through physics queries. Without a runner and controller found in
 * onStart(), ticks do nothing. After a death, or over four seconds without progress, it reloads
 * the active scene.
 */
#include "scenes/world/autoplay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "names/tags.h"
#include "platform/core/engine.h"
#include "platform/systems/physics.h"
#include "run/controller.h"
#include "run/run_state.h"
#include "scenes/world/segment_plan.h"
#include "track/generation.h"

namespace scenes {

using platform::Aabb;
using platform::Collider;
using platform::Vec3;

void Autoplay::onStart() {
  if (auto* r = engine().findWithTag(names::tag::Player)) {
    runner_ = r;
    controller_ = r->getComponent<run::Controller>();
    lastZ_ = r->transform().position().z;
  }
}

Autoplay::Ahead Autoplay::look(int lane, float reach) const {
  Ahead best;
  if (!runner_) return best;
  auto& physics = engine().system<platform::PhysicsWorld>();
  const Vec3 p = runner_->transform().position();
  const float x = laneX(lane);
  const float z0 = p.z - 0.4f, z1 = p.z + reach;
  std::vector<Collider*> hits;

  // Things standing in the lane.
  physics.query({{x - 0.35f, 0.05f, z0}, {x + 0.35f, 2.0f, z1}}, hits, true);
  for (Collider* c : hits) {
    const Aabb& b = c->bounds();
    // A raised box is a Gate to roll under, a low one a Barrier to jump, the rest a Block: from
    // 0.8 to 2.0 high is a Gate, 0 to 1.0 a Barrier, 0 to 2.0 a Block.
    Hazard kind = Hazard::None;
    if (c->gameObject().compareTag(names::tag::Lava))
      kind = Hazard::Lava;
    else if (c->gameObject().compareTag(names::tag::Obstracles))
      kind = b.min.y >= 0.6f ? Hazard::Gate : b.max.y <= 1.2f ? Hazard::Barrier : Hazard::Block;
    if (kind == Hazard::None || b.max.z < z0) continue;
    // Turns negative once the runner is past the near end, so a hazard alongside beats those
    // ahead.
    const float d = b.min.z - p.z;
    if (d < best.distance) best = {kind, d, b.max.z - b.min.z};
  }

  // Holes in the floor: the first stretch of the lane ahead that no floor box covers (from just
  // ahead of the runner: the segment behind it may already be gone).
  hits.clear();
  const float f0 = p.z + 0.2f;
  physics.query({{x - 0.3f, -0.3f, f0}, {x + 0.3f, -0.05f, z1}}, hits, true);
  std::vector<std::pair<float, float>> cover;
  for (Collider* c : hits)
    if (c->gameObject().compareTag(names::tag::Floor))
      cover.emplace_back(c->bounds().min.z, c->bounds().max.z);
  // Sorted by near end, the boxes join into one stretch, with seams up to 0.05 forgiven. For a
  // runner at z 0, boxes 0 to 10, 10.03 to 20 and 23 to 30 give reached = 20: a gap at distance 20
  // with length 3.
  std::sort(cover.begin(), cover.end());
  float reached = f0;
  for (const auto& [a, b] : cover) {
    if (a > reached + 0.05f) break;
    reached = std::max(reached, b);
  }
  if (reached < z1) {
    // With no floor beyond the hole, its length counts only to the end of the reach.
    float end = z1;
    for (const auto& [a, b] : cover)
      if (a > reached + 0.05f) {
        end = a;
        break;
      }
    const float d = reached - p.z;
    if (d < best.distance) best = {Hazard::Gap, d, end - reached};
  }
  return best;
}

bool Autoplay::canChangeTo(int from, int to) const {
  if (to < -1 || to > 1) return false;
  auto& physics = engine().system<platform::PhysicsWorld>();
  const Vec3 p = runner_->transform().position();
  // A raised edge between the lanes stumbles the runner.
  const float edge = (laneX(from) + laneX(to)) * 0.5f;
  std::vector<Collider*> hits;
  physics.query({{edge - 0.2f, 0.4f, p.z - 0.5f}, {edge + 0.2f, 1.0f, p.z + 3.5f}}, hits, true);
  for (Collider* c : hits)
    if (c->gameObject().compareTag(names::tag::Floor)) return false;
  // Anything alongside in the target lane (a block's side, lava, a hole) ends the run.
  const Ahead a = look(to, 6);
  return a.kind == Hazard::None || a.distance > 1.2f;
}

// Takes -1 for left, 1 for right, 0 for a jump and 2 for a roll.
void Autoplay::swipe(int direction) {
  using S = run::Controller::SwipeDirection;
  controller_->sSwipeDirection = direction == 0   ? S::Jump
                                 : direction == 2 ? S::Duck
                                 : direction < 0  ? S::Left
                                                  : S::Right;
  ++swipes_;
  // A jump or roll may follow a lane change at once; another lane change waits a moment.
  if (direction == -1 || direction == 1) cooldown_ = 0.15f;
}

void Autoplay::decide() {
  const run::RunState& rs = run::runState(engine());
  if (rs.iFly || rs.iPlane) return;
  const float v = rs.speed * 2;
  const int lane = static_cast<int>(std::lround(controller_->curPosition / 2));
  const Ahead here = look(lane, std::max(14.0f, v * 1.8f));

  // Steer round what cannot be jumped or rolled, once there is a lane to go to; the change
  // itself takes about a tenth of a second, so waiting for a lane to open is cheap.
  const bool mustSteer = here.kind == Hazard::Block && here.distance < v * 0.5f + 2.5f;
  // Others are jumped or rolled; a lane change round them only pays when that lane is clear.
  const bool mayDodge = here.kind != Hazard::None && here.kind != Hazard::Block &&
                        here.distance > 0.35f * v + 1 && here.distance < 0.6f * v + 3;
  // With v = 10, a block is steered round from under 7.5 away, and other hazards are dodged
  // between 4.5 and 9; nearer than that they are left to the jump or roll below.
  if ((mustSteer || mayDodge) && cooldown_ <= 0) {
    int bestLane = lane;
    // Scores fall in tiers: a clear lane 1e6, a hazard well beyond the present one 1e5 and up, a
    // passable one its distance, a block its distance less 100. Starting at 1e5 limits a dodge to
    // the top two tiers, while -1e7 lets a forced change take any of them. On a tie the left lane,
    // tried first, wins.
    float bestFree = mustSteer ? -1e7f : 1e5f;
    for (int to : {lane - 1, lane + 1}) {
      if (!canChangeTo(lane, to)) continue;
      const Ahead a = look(to, std::max(14.0f, v * 1.8f));
      float free = -1e8f;
      if (a.kind == Hazard::None)
        free = 1e6f;
      else if (a.distance > here.distance + 1.5f)
        free = 1e5f + a.distance;
      else if (a.kind != Hazard::Block && a.distance > 2)
        free = a.distance;
      else if (a.kind == Hazard::Block)
        free = a.distance - 100;
      if (free > bestFree) {
        bestFree = free;
        bestLane = to;
      }
    }
    if (bestLane != lane) {
      swipe(bestLane - lane);
      return;
    }
  }

  const bool grounded = controller_->controller && controller_->controller->isGrounded();
  switch (here.kind) {
    case Hazard::Barrier:
    case Hazard::Lava:
    case Hazard::Gap: {
      // Long hazards are jumped later: with v = 10, one of length 1 from 3 away, one of length 5
      // from 1.07. The floor of 0.25 keeps a window open for the longest.
      const float target = std::max(0.25f, std::min(0.3f * v, 0.667f * v - here.length - 0.6f));
      if (grounded && !rs.iJump && here.distance <= target && here.distance > -0.2f) swipe(0);
      break;
    }
    case Hazard::Gate:
      if (grounded && !rs.iJump && !rs.iRoll && here.distance <= 0.29f * v && here.distance > 0.3f)
        swipe(2);
      break;
    default:
      break;
  }
}

std::string Autoplay::where() const {
  const Vec3 p = runner_->transform().position();
  std::string segment = "?";
  if (auto* track = engine().find("Track"))
    if (auto* g = track->getComponent<track::Generation>())
      for (const auto& s : g->obstracles)
        if (s && p.z >= s->transform().position().z &&
            p.z < s->transform().position().z + g->obstracleLength)
          segment = s->name() + " +" + std::to_string(p.z - s->transform().position().z);
  return "at x " + std::to_string(p.x) + " y " + std::to_string(p.y) + " in " + segment;
}

void Autoplay::afterDeath() {
  deadFor_ += time().deltaTime();
  if (deadFor_ < restartDelay) return;
  deadFor_ = 0;
  ++restarts_;
  engine().log().write("autoplay: restarting " + engine().scenes().activeName() +
                       " after a death " + where());
  engine().scenes().load(engine().scenes().activeName());
}

void Autoplay::watchProgress() {
  const float z = runner_->transform().position().z;
  // lastZ_ moves only after half a unit is gained, so slow progress adds up: steps of 0.2 reset
  // the timer on the third.
  stuckFor_ = z > lastZ_ + 0.5f ? 0 : stuckFor_ + time().deltaTime();
  if (z > lastZ_ + 0.5f) lastZ_ = z;
  if (stuckFor_ > 4) {
    engine().log().write("autoplay: runner stuck " + where() + ", restarting");
    stuckFor_ = 0;
    engine().scenes().load(engine().scenes().activeName());
  }
}

void Autoplay::onTick() {
  if (!runner_ || !controller_) return;
  const run::RunState& rs = run::runState(engine());
  if (rs.pause) return;
  if (rs.iDie) {
    afterDeath();
    return;
  }
  deadFor_ = 0;
  watchProgress();
  cooldown_ -= time().deltaTime();
  // The last swipe is still waiting in the controller, and a new one would overwrite it.
  if (controller_->sSwipeDirection != run::Controller::SwipeDirection::Null) return;
  decide();
}

}  // namespace scenes
