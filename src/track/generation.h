// The endless track: two chains of segments laid ahead of the runner and recycled behind it.
#pragma once

#include <list>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/mathx.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "run/run_random.h"

namespace track {

class Generation : public platform::Behaviour {
 public:
  using Segment = platform::Handle<platform::GameObject>;

  std::vector<platform::Prefab> buildPrefs;
  std::vector<platform::Prefab> obstraclePrefs;
  platform::Prefab floorPref;
  std::list<Segment> buildings;
  std::list<Segment> obstracles;
  platform::Vec3 newPosition{0};
  platform::Vec3 newPositionOb{0};
  platform::Vec3 startPosition{0};
  float buildLength = 16.8f;
  float obstracleLength = 16.85f;
  platform::Handle<platform::GameObject> tPlayer;

  void onStart() override;
  void onTick() override;

 private:
  void findPlayer();
  void placePlayer();
  void layBuildings();
  void layFloors();
  // Replaces the chain's oldest segment once the runner is more than `threshold` from it.
  void recycle(std::list<Segment>& chain, run::Chain which,
               const std::vector<platform::Prefab>& prefs, float length, float threshold);
  // The next segment of a chain: its own random stream draws its template from `prefs` (or
  // takes `fixed`) and then its pickups, so what a place on the track holds depends on the
  // run's seed and the place alone.
  Segment lay(run::Chain which, const std::vector<platform::Prefab>& prefs,
              const platform::Prefab* fixed, const platform::Vec3& at);
  Segment spawn(const platform::Prefab* prefab, const platform::Vec3& at);

  std::uint64_t laid_[2] = {0, 0};  // segments laid so far, per chain
};

}  // namespace track
