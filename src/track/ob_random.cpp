#include "track/ob_random.h"

#include <glm/geometric.hpp>

#include "names/tags.h"
#include "platform/core/engine.h"
#include "run/run_state.h"

namespace track {

namespace {
// Air coins show only for segments this far ahead of a flying runner (world units).
constexpr float kAirNear = 28;
constexpr float kAirFar = 200;

}  // namespace

// --- First frame

void ObRandom::onStart() {
  findPlayer();
  showCoinLine();
  maybeShowPowerUp();
}

void ObRandom::findPlayer() { tPlayer = engine().findWithTag(names::tag::Player); }

void ObRandom::showCoinLine() {
  // A template without coin lines shows none rather than reading past the list.
  if (coinLine.empty()) return;
  if (auto& line = coinLine[static_cast<std::size_t>(draw(0, static_cast<int>(coinLine.size())))])
    line->setActive(true);
}

void ObRandom::maybeShowPowerUp() {
  if (powerUp.empty()) return;
  if (draw(0, 3) != 1) return;
  if (auto& p = powerUp[static_cast<std::size_t>(draw(0, static_cast<int>(powerUp.size())))])
    p->setActive(true);
}

int ObRandom::draw(int a, int b) {
  return stream ? stream->range(a, b) : engine().random().range(a, b);
}

// --- Frame tick

void ObRandom::onTick() {
  if (!tPlayer) return;
  const run::RunState& rs = run::runState(engine());
  const float d = distanceToPlayer();
  if (d < kAirFar && d > kAirNear && rs.coinIsVisible) setAirCoins(true);
  if (d > kAirFar) setAirCoins(false);
  if (!rs.iFly && !rs.iPlane) setAirCoins(false);
}

float ObRandom::distanceToPlayer() const {
  return glm::distance(tPlayer->transform().position(), transform().position());
}

void ObRandom::setAirCoins(bool shown) {
  if (airCoin && airCoin->activeSelf() != shown) airCoin->setActive(shown);
}

}  // namespace track
