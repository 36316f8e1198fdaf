// Cost of one physics step of a run: the runner's move, its four ray casts and the trigger pass
// with four kinematic volumes, over a track of static boxes. Goal: under 20 us per step with
// 1,000 boxes over 200 units, and about flat from 250 to 4,000 boxes at the same density.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "platform/core/engine.h"
#include "platform/systems/physics.h"

using namespace platform;

namespace {

struct Track {
  Engine engine{{.seed = 1, .logToStderr = false}};
  PhysicsWorld& physics = engine.system<PhysicsWorld>();
  CharacterMover* runner = nullptr;
  Transform* rayOrigin = nullptr;
  float length = 0;
  long hits = 0;

  // n boxes over `length` units: floor slabs, lava, obstacles in the three lanes, coin triggers.
  Track(int n, float trackLength) : length(trackLength) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> lane(-1, 1);
    std::uniform_real_distribution<float> along(0, trackLength);
    int made = 0;
    auto box = [&](const Vec3& pos, const Vec3& size, bool trigger, int layer = layers::kDefault) {
      GameObject& o = engine.createObject("b" + std::to_string(made++));
      o.setLayer(layer);
      o.transform().setPosition(pos);
      o.addComponent<Collider>(Vec3(0), size, trigger);
    };
    for (float z = 0; z < trackLength + 20 && made < n; z += 16.85f)
      box({0, -0.5f, z}, {6, 1, 16.85f}, false);
    while (made < n) {
      const Vec3 at(2.0f * static_cast<float>(lane(rng)), 0, along(rng));
      switch (made % 5) {
        case 0:
          box(at + Vec3(0, 1, 0), {1.5f, 2, 1}, false);
          break;
        case 1:
          box(at + Vec3(0, -0.45f, 0), {2, 1, 3}, false, layers::kPassThrough);
          break;
        default:
          box(at + Vec3(0, 1, 0), {0.6f, 0.6f, 0.6f}, true);
          break;
      }
    }

    GameObject& player = engine.createObject("runner");
    player.transform().setPosition({0, -0.33f, 0});
    runner = &player.addComponent<CharacterMover>(Vec3(0, 1.1f, 0), 1.5f, 0.4f);
    const Vec3 volumes[][2] = {{{0, 1, 3}, {9, 4, 12}},   // magnet
                               {{0, 1, 25}, {9, 6, 20}},  // reveal, well ahead
                               {{0, 1, 1}, {2, 3, 4}},    // obstacle clearer
                               {{0, 1, 0}, {1, 2, 1}}};   // prop trigger probe
    for (const auto& v : volumes) {
      GameObject& o = engine.createObject("volume", &player);
      o.addComponent<Collider>(v[0], v[1], true).setKinematic(true);
    }
    rayOrigin = &engine.createObject("ray", &player).transform();
    rayOrigin->setLocalPosition({0, 0.6f, 0});
  }

  void step() {
    if (runner->transform().position().z > length - 5)
      runner->transform().setPosition({0, -0.33f, 0});
    runner->move({0, -0.006f, 14 * 0.02f});
    const Vec3 o = rayOrigin->position();
    hits += physics.raycast(o, {1, 0, 0}, 0.25f).has_value();
    hits += physics.raycast(o, {-1, 0, 0}, 0.25f).has_value();
    hits += physics.raycast(o, {0, -1, 0}, 0.7f).has_value();
    hits += physics.raycast(o, {0, 0, 1}, 0.5f).has_value();
    physics.physicsStep();
  }
};

void runStep(benchmark::State& state, float length) {
  Track track(static_cast<int>(state.range(0)), length);
  for (int i = 0; i < 100; ++i) track.step();
  for (auto _ : state) track.step();
  benchmark::DoNotOptimize(track.hits);
  state.counters["colliders"] = static_cast<double>(track.physics.colliderCount());
}

// 1,000 boxes over 200 units is the figure that counts; the same density over a longer track
// shows that the cost follows the boxes near the runner, not all of them.
void physicsStepSameDensity(benchmark::State& state) {
  runStep(state, static_cast<float>(state.range(0)) / 5);
}
// All boxes over 200 units: more of them sit near the runner as n grows.
void physicsStepFixedTrack(benchmark::State& state) { runStep(state, 200); }

// Both over the same box counts, so their figures compare line by line.
void boxCounts(benchmark::internal::Benchmark* b) {
  for (int n : {250, 500, 1000, 2000, 4000}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(physicsStepSameDensity)->Apply(boxCounts);
BENCHMARK(physicsStepFixedTrack)->Apply(boxCounts);
BENCHMARK_MAIN();
