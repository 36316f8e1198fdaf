// Track lay-out at the first frame and the recycling of each chain's oldest segment.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "support/track_segments.h"
#include "track/generation.h"

using namespace platform;

namespace {

// Runs the track generator in a headless engine and checks the two chains it keeps, buildings
// spaced 16.8 apart and floors spaced 16.85 apart, each ordered from oldest at the front to newest
// at the back. Every test calls start() first: it loads the scene and steps one frame, after which
// the handles and both chains can be read. A test then moves the runner by hand and steps again,
// since the runner's distance from a chain's oldest segment decides whether that segment is
// recycled. The templates share one tally of builds, so a test can also tell what was laid over a
// whole run.
struct TrackScene {
  Engine engine{{.seed = 7, .logToStderr = false}};
  HeadlessRunner runner{engine, 1.0f / 60.0f};
  std::shared_ptr<fixtures::BuildCounts> counts = std::make_shared<fixtures::BuildCounts>();
  Handle<GameObject> player;
  Handle<track::Generation> gen;

  // Builds the scene and runs its first frame; `setup` may change the generator's fields.
  void start(std::function<void(track::Generation&)> setup = {}, Vec3 runnerAt = {4, 2, -9}) {
    // The setup function and the position are captured by copy because the registered callback can
    // outlive this call's parameters. The rest is reached through the fixture itself, which
    // therefore has to outlive the engine's use of the scene.
    engine.scenes().registerSimple("Track", [&, setup, runnerAt](Engine& e) {
      player = fixtures::makeRunner(e, runnerAt);
      auto& g = e.createObject("Generator").addComponent<track::Generation>();
      g.buildPrefs = {fixtures::countingPrefab("Build", counts)};
      g.obstraclePrefs = {fixtures::countingPrefab("ObstacleA", counts),
                          fixtures::countingPrefab("ObstacleB", counts)};
      g.floorPref = fixtures::countingPrefab("Floor", counts);
      // Runs after the defaults are filled in, so a test can override or clear any of them before
      // the generator's first frame.
      if (setup) setup(g);
      gen = g;
    });
    engine.scenes().load("Track");
    runner.step();
  }

  static std::vector<float> zs(const std::list<track::Generation::Segment>& chain) {
    std::vector<float> out;
    for (auto& s : chain) out.push_back(s->transform().position().z);
    return out;
  }
  static std::vector<std::string> names(const std::list<track::Generation::Segment>& chain) {
    std::vector<std::string> out;
    for (auto& s : chain) out.push_back(s->name());
    return out;
  }
  void moveRunner(Vec3 p) { player->transform().setPosition(p); }
};

// The size check returns from this helper alone and keeps the loop from indexing past the shorter
// list; the calling test carries on after such a failure.
void expectZs(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "at " << i;
}

}  // namespace

TEST(Generation, FirstFrameLaysFiveBuildingsAndFourFloorsAndPlacesTheRunner) {
  TrackScene t;
  t.start();
  // Five places at 16.8 end at 4 * 16.8 = 67.2, and four floors at 16.85 end at 3 * 16.85 = 50.55.
  expectZs(t.zs(t.gen->buildings), {0, 16.8f, 33.6f, 50.4f, 67.2f});
  expectZs(t.zs(t.gen->obstracles), {0, 16.85f, 33.7f, 50.55f});
  auto floors = t.names(t.gen->obstracles);
  EXPECT_EQ(floors[0], "Floor");
  EXPECT_EQ(floors[1], "Floor");
  EXPECT_NE(floors[2], "Floor");
  EXPECT_NE(floors[3], "Floor");
  // The runner was created at (4, 2, -9), so the origin here shows that the generator moved it to
  // its start position.
  EXPECT_EQ(t.player->transform().position(), Vec3(0, 0, 0));
  // The two extra objects are the runner and the generator; the nine are five buildings and four
  // floors.
  EXPECT_EQ(t.engine.objectCount(), 2u + 9u);
}

TEST(Generation, FirstFrameKeepsSceneXYButRecycledSegmentsSitOnTheAxis) {
  TrackScene t;
  t.start([](track::Generation& g) {
    // The z of 99 is a marker: x and y of these fields carry over to the first segments, while z
    // is replaced by that of startPosition.
    g.newPosition = {3, 1, 99};
    g.newPositionOb = {-2, 0.5f, 99};
    g.startPosition = {0, 0, 10};
  });
  for (auto& s : t.gen->buildings) EXPECT_EQ(s->transform().position().x, 3);
  for (auto& s : t.gen->obstracles) EXPECT_EQ(s->transform().position().y, 0.5f);
  EXPECT_NEAR(t.gen->buildings.front()->transform().position().z, 10, 1e-5f);
  EXPECT_EQ(t.player->transform().position(), Vec3(0, 0, 10));

  // From z = 10 to z = 200 is far past both thresholds, so the next frame recycles one segment in
  // each chain.
  t.moveRunner({0, 0, 200});
  t.runner.step();
  Vec3 newest = t.gen->buildings.back()->transform().position();
  EXPECT_EQ(newest.x, 0);
  EXPECT_EQ(newest.y, 0);
  // The last building stood at 10 + 4 * 16.8 = 77.2, so the recycled one lands one length further
  // on, at 94.
  EXPECT_NEAR(newest.z, 10 + 5 * 16.8f, 1e-3f);
  Vec3 newestFloor = t.gen->obstracles.back()->transform().position();
  EXPECT_EQ(newestFloor.x, 0);
  EXPECT_EQ(newestFloor.y, 0);
}

TEST(Generation, RecycleThresholdsMeasureDistanceInSpace) {
  struct Case {
    const char* what;
    Vec3 runner;
    bool buildingGoes;
    bool floorGoes;
  };
  // Both limits are strict, so a distance equal to the limit recycles nothing. Off-axis rows tell
  // distance in space from plain z: (6, 0, 16) is about 17.09 away and passes 16.85, while (5, 0,
  // 16) is about 16.76 and does not. Likewise (0, 16, 30) is 34 away and passes 33.6, but (0, 15,
  // 30) is about 33.54.
  const Case cases[] = {
      {"exactly one floor length", {0, 0, 16.85f}, false, false},
      {"just past one floor length", {0, 0, 16.86f}, false, true},
      {"exactly two building lengths", {0, 0, 33.6f}, false, true},
      {"just past two building lengths", {0, 0, 33.61f}, true, true},
      {"sideways reaches the floor threshold sooner", {6, 0, 16}, false, true},
      {"sideways short of it", {5, 0, 16}, false, false},
      {"raised reaches the building threshold sooner", {0, 16, 30}, true, true},
      {"raised short of it", {0, 15, 30}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each row, because a recycled chain would shift the distances of the rows
    // after it.
    TrackScene f;
    f.start();
    f.moveRunner(c.runner);
    f.runner.step();
    EXPECT_NEAR(f.gen->buildings.front()->transform().position().z, c.buildingGoes ? 16.8f : 0,
                1e-4f);
    EXPECT_NEAR(f.gen->buildings.back()->transform().position().z, c.buildingGoes ? 84.0f : 67.2f,
                1e-3f);
    EXPECT_NEAR(f.gen->obstracles.front()->transform().position().z, c.floorGoes ? 16.85f : 0,
                1e-4f);
    EXPECT_NEAR(f.gen->obstracles.back()->transform().position().z, c.floorGoes ? 67.4f : 50.55f,
                1e-3f);
    EXPECT_EQ(f.gen->buildings.size(), 5u);
    EXPECT_EQ(f.gen->obstracles.size(), 4u);
  }
}

TEST(Generation, JumpAheadCatchesUpOneSegmentPerChainPerFrame) {
  TrackScene t;
  t.start();
  t.moveRunner({0, 0, 300});
  float prevBuild = t.gen->buildings.front()->transform().position().z;
  float prevFloor = t.gen->obstracles.front()->transform().position().z;
  int buildFrames = 0, floorFrames = 0;
  // Forty frames are more than either chain needs, so the counts below also show that recycling
  // stops once the runner is back in range.
  for (int frame = 0; frame < 40; ++frame) {
    t.runner.step();
    const float b = t.gen->buildings.front()->transform().position().z;
    const float f = t.gen->obstracles.front()->transform().position().z;
    // Each frame moves a chain on by exactly one length or not at all.
    if (b != prevBuild) {
      EXPECT_NEAR(b - prevBuild, 16.8f, 1e-3f);
      ++buildFrames;
    }
    if (f != prevFloor) {
      EXPECT_NEAR(f - prevFloor, 16.85f, 1e-3f);
      ++floorFrames;
    }
    prevBuild = b;
    prevFloor = f;
    // Checked after each frame: a recycled segment has to be gone by the end of the step that lays
    // its replacement, or the count would pass eleven.
    EXPECT_LE(t.engine.objectCount(), 2u + 9u);
  }
  // Caught up: the oldest building within 33.6 of z = 300, the oldest floor within 16.85.
  EXPECT_EQ(buildFrames, 16);  // 16 * 16.8 = 268.8 >= 300 - 33.6
  EXPECT_EQ(floorFrames, 17);  // 17 * 16.85 = 286.45 >= 300 - 16.85
  EXPECT_EQ(t.gen->buildings.size(), 5u);
  EXPECT_EQ(t.gen->obstracles.size(), 4u);
}

TEST(Generation, PlainFloorOnlyForTheFirstTwoPlaces) {
  TrackScene t;
  t.start();
  for (int i = 1; i <= 200; ++i) {
    // At step i the oldest floor is at 16.85 * (i - 1), which is 17.85 behind the runner, so
    // exactly one floor is recycled. The new oldest is then only 1 behind.
    t.moveRunner({0, 0, 16.85f * static_cast<float>(i) + 1});
    t.runner.step();
  }
  EXPECT_EQ((*t.counts)["Floor"], 2);
  // Two obstacle floors from the first frame plus one for each of the 200 steps.
  EXPECT_EQ((*t.counts)["ObstacleA"] + (*t.counts)["ObstacleB"], 202);
  // Both obstacle templates get drawn.
  EXPECT_GT((*t.counts)["ObstacleA"], 60);
  EXPECT_GT((*t.counts)["ObstacleB"], 60);
  for (auto& n : t.names(t.gen->obstracles)) EXPECT_NE(n, "Floor");
}

TEST(Generation, EmptyTemplateListsLayNothingInsteadOfCrashing) {
  TrackScene t;
  t.start([](track::Generation& g) { g.buildPrefs.clear(); });
  EXPECT_TRUE(t.gen->buildings.empty());
  EXPECT_EQ(t.gen->obstracles.size(), 4u);
  // Puts the runner past both thresholds, so the recycling step also meets the empty building
  // chain.
  t.moveRunner({0, 0, 100});
  t.runner.run(3);
  EXPECT_TRUE(t.engine.log().contains("no segment template"));
}
