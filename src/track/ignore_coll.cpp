/*
 * Each stay callback reads the run state afresh, so obstacles are deactivated only while SaveMe is
 * set and pause is clear.
 */
#include "track/ignore_coll.h"

#include "names/tags.h"
#include "platform/systems/physics.h"
#include "run/run_state.h"

namespace track {

void ignoreColl::onTriggerStay(platform::Collider& other) {
  const run::RunState& rs = run::runState(engine());
  if (!other.gameObject().compareTag(names::tag::Obstracles)) return;
  if (!rs.SaveMe || rs.pause) return;
  other.gameObject().setActive(false);
}

}  // namespace track
