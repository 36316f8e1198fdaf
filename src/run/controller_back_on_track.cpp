// After a save-me of a runner that fell: it stands again on the nearest floor ahead, in its own
// lane where it can, so the potato buys a real continue.
#include <algorithm>
#include <array>
#include <vector>

#include "names/tags.h"
#include "platform/core/engine.h"
#include "platform/systems/physics.h"
#include "run/controller.h"
#include "run/run_state.h"

namespace run {

namespace {

using platform::Vec3;

// Anything this far under the runner still catches it.
constexpr float kGroundReach = 100;
// While the runner falls, the track is laid on ahead of it (the generator measures its
// distance in space), up to about a thousand units a second: the floor is looked for that far.
constexpr float kTrackReach = 1e6f;
constexpr float kSearchLength = 30;
constexpr float kSearchStep = 0.5f;
// Rays look down on the track from flight height, past the floor's top.
constexpr float kRayTop = 11;
constexpr float kRayLength = 16;

}  // namespace

bool Controller::groundBelow() const { return rayHit({0, -1, 0}, kGroundReach) != nullptr; }

float Controller::floorAhead(float z) const {
  std::vector<platform::Collider*> found;
  const float side = swipeDistance + 0.5f;
  engine().system<platform::PhysicsWorld>().query(
      {{-side, -1, z}, {side, kRayTop, z + kTrackReach}}, found, true);
  float start = z + kTrackReach;
  for (const platform::Collider* c : found)
    if (c->gameObject().compareTag(names::tag::Floor))
      start = std::min(start, std::max(z, c->bounds().min.z));
  return start;
}

// Floor, not lava or an obstacle, straight under (x, z): its top, if there is.
bool Controller::floorAt(float x, float z, float& top) const {
  auto hit =
      engine().system<platform::PhysicsWorld>().raycast({x, kRayTop, z}, {0, -1, 0}, kRayLength);
  if (!hit || !hit->collider || !hit->collider->gameObject().compareTag(names::tag::Floor))
    return false;
  top = hit->point.y;
  return true;
}

void Controller::backOnTrack() {
  std::array<float, 3> lanes = {curPosition, 0, -curPosition};
  if (curPosition == 0) lanes = {0, -swipeDistance, swipeDistance};
  const float from = floorAhead(transform().position().z);
  for (float z = from; z < from + kSearchLength; z += kSearchStep) {
    for (float x : lanes) {
      // Floor the whole length of the body, so it neither stands on a hole's lip nor trips.
      float top = 0, before = 0, after = 0;
      if (!floorAt(x, z, top) || !floorAt(x, z - kSearchStep, before) ||
          !floorAt(x, z + kSearchStep, after))
        continue;
      standAt(x, top, z);
      return;
    }
  }
}

// The capsule's bottom above the runner's root, less the skin it keeps.
float Controller::feetHeight() const {
  if (!controller) return 0;
  const float length = std::max(controller->height(), 2 * controller->radius());
  return controller->capsuleCenter().y - length / 2 - controller->skinWidth();
}

// On its feet on a floor whose top is at `top`, and at rest, as at the start of a run.
void Controller::standAt(float x, float top, float z) {
  RunState& rs = state();
  rs.iJump = rs.iRoll = false;
  rs.rollTime = 0;
  standingShape();
  transform().setPosition({x, top - feetHeight(), z});
  curPosition = x;
  moveDirection = Vec3(0);
  gPower = 1;
  jumpUsed = 0;
}

}  // namespace run
