#include "track/generation.h"

#include <glm/geometric.hpp>

#include "names/tags.h"
#include "platform/core/engine.h"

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
  for (int i = 0; i < kBuildingsAhead; ++i) {
    newPosition.z = startPosition.z + buildLength * static_cast<float>(i);
    if (Segment s = spawn(draw(buildPrefs), newPosition)) buildings.push_back(s);
  }
}

void Generation::layFloors() {
  for (int i = 0; i < kFloorsAhead; ++i) {
    newPositionOb.z = startPosition.z + obstracleLength * static_cast<float>(i);
    const platform::Prefab* prefab = i < kPlainFloors ? &floorPref : draw(obstraclePrefs);
    if (Segment s = spawn(prefab, newPositionOb)) obstracles.push_back(s);
  }
}

// --- Frame tick

void Generation::onTick() {
  if (!tPlayer) return;
  recycle(buildings, buildPrefs, buildLength, 2 * buildLength);
  recycle(obstracles, obstraclePrefs, obstracleLength, obstracleLength);
}

void Generation::recycle(std::list<Segment>& chain, const std::vector<platform::Prefab>& prefs,
                         float length, float threshold) {
  // Prune segments someone else removed, so the chain's ends are always live.
  chain.remove_if([](const Segment& s) { return !s; });
  if (chain.empty()) return;
  platform::GameObject& first = *chain.front();
  const float lastZ = chain.back()->transform().position().z;
  const float d = glm::distance(tPlayer->transform().position(), first.transform().position());
  if (d <= threshold) return;
  chain.pop_front();
  engine().destroy(first);
  if (Segment s = spawn(draw(prefs), {0, 0, lastZ + length})) chain.push_back(s);
}

const platform::Prefab* Generation::draw(const std::vector<platform::Prefab>& prefs) {
  if (prefs.empty()) return nullptr;
  return &prefs[static_cast<std::size_t>(
      engine().random().range(0, static_cast<int>(prefs.size())))];
}

Generation::Segment Generation::spawn(const platform::Prefab* prefab, const platform::Vec3& at) {
  if (!prefab || !*prefab) {
    engine().log().write("Generation: no segment template to lay");
    return {};
  }
  return engine().instantiate(*prefab, at, kNoRotation);
}

}  // namespace track
