#include "pickups/magnet.h"

#include <glm/geometric.hpp>

#include "names/tags.h"
#include "platform/core/engine.h"
#include "platform/systems/physics.h"
#include "run/run_state.h"

namespace pickups {

namespace {
// A pulled coin this close to the absorb point is left to the runner's trigger.
constexpr float kNear = 4;
const platform::Vec3 kShrunk{0.1f, 0.1f, 0.1f};
}  // namespace

void Magnet::onTriggerStay(platform::Collider& other) {
  if (!other.gameObject().compareTag(names::tag::Coin)) return;
  const run::RunState& rs = run::runState(engine());
  if (!rs.iMagnet || rs.pause) return;
  isLoop = true;
  b = other;
  startRoutine(Com());
}

platform::Routine Magnet::Com() {
  for (;;) {
    if (!isLoop) co_return;
    // The runner took the coin: nothing left to pull.
    if (!b || !magnetAbsorbPos) co_return;
    const float speed = run::runState(engine()).speed;
    const float smooth = time().smoothDeltaTime();
    platform::Transform& coin = b->transform();
    const platform::Vec3 target = magnetAbsorbPos->transform().position();
    coin.setPosition(platform::lerp(coin.position(), target, speed * smooth));
    coin.setLocalScale(platform::lerp(coin.localScale(), kShrunk, speed / 6 * smooth));
    if (glm::distance(coin.position(), target) < kNear) isLoop = false;
    co_await platform::nextFrame();
  }
}

}  // namespace pickups
