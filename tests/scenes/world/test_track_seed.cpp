// The track a seed lays: the same segments and pickups, place for place, whatever the player
// does and whatever else draws random numbers meanwhile.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "run/run_random.h"
#include "scenes/world_fixture.h"
#include "track/generation.h"
#include "track/ob_random.h"

namespace {

using scenes_test::WorldRun;

// One floor segment as laid: its template and the pickups it shows.
std::string describe(platform::GameObject& segment) {
  std::string out = segment.name();
  if (auto* ob = segment.getComponent<track::ObRandom>()) {
    for (auto& line : ob->coinLine)
      if (line && line->activeSelf()) out += " coins:" + line->name();
    for (auto& p : ob->powerUp)
      if (p && p->activeSelf()) out += " power:" + p->name();
  }
  return out;
}

struct Play {
  int stride = 3;       // world units the runner is carried forward each step
  bool meddle = false;  // draws from every other stream and takes power-ups meanwhile
  std::uint64_t engineSeed = 1;
};

// The first `count` floor segments the track lays for `seed`, in order.
std::vector<std::string> floors(std::uint64_t seed, const Play& play, std::size_t count) {
  WorldRun w("FarmWorld", {}, play.engineSeed);
  run::runRandom(w.engine).nextSeed = seed;
  w.engine.scenes().load("FarmWorld");
  w.run(1);
  auto* g = w.engine.find("Track")->getComponent<track::Generation>();
  // By place along the track; each seen as it stands once its first frame has shown its pickups.
  std::map<long, std::string> laid;
  for (int i = 0; i < 4000 && laid.size() < count + 4; ++i) {
    for (auto& s : g->obstracles)
      if (s) laid[std::lround(s->transform().position().z * 100)] = describe(*s);
    if (play.meddle) {
      w.engine.random().bits();
      run::runRandom(w.engine).effects.range(0, 7);
      w.rs().iMagnet = i % 200 < 100;
      w.rs().SaveMe = true;
    }
    // Carried along the axis, so nothing on the track stops it.
    const platform::Vec3 at = w.at();
    w.player().transform().setPosition({0, 0.5f, at.z + static_cast<float>(play.stride)});
    w.run(1);
  }
  std::vector<std::string> out;
  for (const auto& [z, what] : laid)
    if (out.size() < count) out.push_back(what);
  return out;
}

TEST(TrackSeed, PlaceForPlaceTheSameWhateverThePlayerDoes) {
  const std::vector<std::string> plain = floors(77, {}, 40);
  ASSERT_EQ(plain.size(), 40u);
  const Play others[] = {{.stride = 2, .meddle = true}, {.stride = 5, .engineSeed = 9}};
  for (const Play& p : others) EXPECT_EQ(floors(77, p, 40), plain) << "stride " << p.stride;
  // And another seed lays another track.
  EXPECT_NE(floors(78, {}, 40), plain);
}

}  // namespace
