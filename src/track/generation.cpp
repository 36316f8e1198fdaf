/*
 * Keeps the track going around the player: the first frame lays two chains of segments along z,
 * and each tick may drop a chain's front segment and lay another one length past its back. Both
 * chains share recycle and lay, told apart by run::Chain, which selects the counter and the random
 * stream. The player must be found first, since placing it and the ticks depend on that handle.
 */
#include "track/generation.h"

#include <glm/geometric.hpp>

#include "names/tags.h"
#include "platform/core/engine.h"
#include "track/ob_random.h"

namespace track {

namespace {
constexpr int kBuildingsAhead = 5;
constexpr int kFloorsAhead = 4;
constexpr int kPlainFloors = 2;
const platform::Quat kNoRotation{1, 0, 0, 0};
}  // namespace

// --- First frame

void Generation::onStart() {
  findPlayer();
  placePlayer();
  layBuildings();
  layFloors();
}

void Generation::findPlayer() { tPlayer = engine().findWithTag(names::tag::Player); }

void Generation::placePlayer() {
  if (tPlayer) tPlayer->transform().setPosition(startPosition);
}

void Generation::layBuildings() {
  // With startPosition.z at 0 and the default length, buildings land at z 0, 16.8, 33.6, 50.4 and
  // 67.2.
  for (int i = 0; i < kBuildingsAhead; ++i) {
    newPosition.z = startPosition.z + buildLength * static_cast<float>(i);
    if (Segment s = lay(run::Chain::Buildings, buildPrefs, nullptr, newPosition))
      buildings.push_back(s);
  }
}

void Generation::layFloors() {
  for (int i = 0; i < kFloorsAhead; ++i) {
    newPositionOb.z = startPosition.z + obstracleLength * static_cast<float>(i);
    // Floors 0 and 1 take floorPref; floors 2 and 3 pass null, so lay draws their template.
    const platform::Prefab* plain = i < kPlainFloors ? &floorPref : nullptr;
    if (Segment s = lay(run::Chain::Floors, obstraclePrefs, plain, newPositionOb))
      obstracles.push_back(s);
  }
}

// --- Frame tick

void Generation::onTick() {
  if (!tPlayer) return;
  recycle(buildings, run::Chain::Buildings, buildPrefs, buildLength, 2 * buildLength);
  recycle(obstracles, run::Chain::Floors, obstraclePrefs, obstracleLength, obstracleLength);
}

void Generation::recycle(std::list<Segment>& chain, run::Chain which,
                         const std::vector<platform::Prefab>& prefs, float length,
                         float threshold) {
  // Prune segments someone else removed, so the chain's ends are always live.
  chain.remove_if([](const Segment& s) { return !s; });
  if (chain.empty()) return;
  platform::GameObject& first = *chain.front();
  // Read before the pop: in a chain of one, the back is the segment about to go.
  const float lastZ = chain.back()->transform().position().z;
  const float d = glm::distance(tPlayer->transform().position(), first.transform().position());
  if (d <= threshold) return;
  chain.pop_front();
  engine().destroy(first);
  if (Segment s = lay(which, prefs, nullptr, {0, 0, lastZ + length})) chain.push_back(s);
}

Generation::Segment Generation::lay(run::Chain which, const std::vector<platform::Prefab>& prefs,
                                    const platform::Prefab* fixed, const platform::Vec3& at) {
  std::uint64_t& n = laid_[which == run::Chain::Buildings ? 0 : 1];
  // The count moves on even if the spawn fails, so a number is used once per chain and later
  // segments keep their streams.
  platform::Random stream = run::runRandom(engine()).segment(which, n++);
  const platform::Prefab* prefab = fixed;
  if (!prefab && !prefs.empty())
    prefab = &prefs[static_cast<std::size_t>(stream.range(0, static_cast<int>(prefs.size())))];
  Segment s = spawn(prefab, at);
  if (!s) return s;
  std::vector<ObRandom*> pickups;
  s->getComponentsInChildren<ObRandom>(pickups, true);
  // Each ObRandom gets its own copy, already past the template draw if there was one.
  for (ObRandom* p : pickups) p->stream = stream;
  return s;
}

Generation::Segment Generation::spawn(const platform::Prefab* prefab, const platform::Vec3& at) {
  if (!prefab || !*prefab) {
    engine().log().write("Generation: no segment template to lay");
    return {};
  }
  return engine().instantiate(*prefab, at, kNoRotation);
}

}  // namespace track
