// The end of a flight: the descent starts only where it comes down on floor. The runner falls
// from flight height for most of a second and travels on meanwhile, so an end that falls due
// over the approach to a hole keeps the runner up a moment longer instead of ending the run.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "names/tags.h"
#include "platform/core/engine.h"
#include "platform/systems/physics.h"
#include "run/controller.h"
#include "run/run_state.h"

namespace run {

namespace {

using platform::Vec3;

// The landing is foreseen to within a frame's travel or so: this much floor more on each side.
constexpr float kLandingSlack = 1;
// Floor on after the landing, in seconds of running: time to see the next hole and jump it.
constexpr float kLandingRunway = 0.5f;
// Nothing to come down on for this long (a scene without floor): the flight ends all the same.
constexpr float kLandingWaitLimit = 2;
// The floor slabs' tops are at 0; lava and obstacles stand on them, holes have none.
constexpr float kProbeTop = -0.05f;
constexpr float kProbeBottom = -0.3f;
constexpr float kProbeHalfWidth = 0.3f;
// Slabs that meet leave no hole between them.
constexpr float kSeam = 0.05f;

}  // namespace

bool Controller::readyToDescend(const Flight& f) {
  if (descentLandsOnFloor(f)) {
    landingWait = 0;
    return true;
  }
  landingWait += time().deltaTime();
  if (landingWait < kLandingWaitLimit) return false;
  landingWait = 0;
  return true;
}

// Every lane is looked at: a lane change during the descent must come down on floor too.
bool Controller::descentLandsOnFloor(const Flight& f) const {
  const RunState& rs = state();
  const Vec3 at = transform().position();
  const float run = rs.speed * 2;
  const float fly = run * 2;  // the distance bonus of a flight doubles the pace
  // Held at flight height for the rest of the fade, then a fall from rest at run pace.
  const float held = std::max(0.0f, f.landAt - f.counter);
  const float drop = std::max(0.0f, at.y + feetHeight());
  const float fall = std::sqrt(2 * drop / (f.gravity * static_cast<float>(gPower)));
  const float land = at.z + fly * held + run * fall;
  const float slack = kLandingSlack + fly * time().deltaTime();
  for (float x : {-swipeDistance, 0.0f, swipeDistance})
    if (!floorAlong(x, land - slack, land + slack + run * kLandingRunway)) return false;
  return true;
}

bool Controller::floorAlong(float x, float z0, float z1) const {
  std::vector<platform::Collider*> found;
  engine().system<platform::PhysicsWorld>().query(
      {{x - kProbeHalfWidth, kProbeBottom, z0}, {x + kProbeHalfWidth, kProbeTop, z1}}, found, true);
  std::vector<std::pair<float, float>> cover;
  for (const platform::Collider* c : found)
    if (c->gameObject().compareTag(names::tag::Floor))
      cover.emplace_back(c->bounds().min.z, c->bounds().max.z);
  std::sort(cover.begin(), cover.end());
  float reached = z0;
  for (const auto& [from, to] : cover) {
    if (from > reached + kSeam) return false;
    reached = std::max(reached, to);
    if (reached >= z1) return true;
  }
  return reached >= z1;
}

}  // namespace run
