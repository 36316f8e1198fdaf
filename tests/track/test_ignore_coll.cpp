// The obstacle-clearing volume removes obstacles only in the shield phase and not while paused.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/systems/physics.h"
#include "run/run_state.h"
#include "track/ignore_coll.h"

using namespace platform;

namespace {

// Places a trigger volume over two solid boxes, one an obstacle and one a floor, and checks which
// of them the volume hides as the run flags change. Both boxes lie inside the volume, so what
// separates them is their label and not their position. The constructor loads the scene and steps
// once; tests then set flags and run enough frames for physics to tick.
struct ClearingScene {
  Engine engine{{.seed = 1, .logToStderr = false}};
  HeadlessRunner runner{engine, 1.0f / 60.0f};
  Handle<GameObject> obstacle, floor;

  ClearingScene() {
    engine.scenes().registerSimple("C", [this](Engine& e) {
      auto& vol = e.createObject("ClearingVolume");
      vol.addComponent<Collider>(Vec3{0}, Vec3{4, 4, 10}, true).setKinematic(true);
      vol.addComponent<track::ignoreColl>();
      obstacle = solid(e, "Obstracles", {0, 0, 3});
      floor = solid(e, "Floor", {0, -1, 0});
    });
    engine.scenes().load("C");
    runner.step();
  }
  static GameObject& solid(Engine& e, const char* tag, Vec3 at) {
    auto& o = e.createObject(tag);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<Collider>(Vec3{0}, Vec3{1});
    return o;
  }
  run::RunState& rs() { return run::runState(engine); }
};

}  // namespace

TEST(ignoreColl, OutsideTheShieldPhaseNothingIsRemoved) {
  ClearingScene s;
  s.runner.run(30);
  EXPECT_TRUE(s.obstacle->activeSelf());
}

TEST(ignoreColl, ShieldPhaseHidesObstaclesOnly) {
  ClearingScene s;
  s.rs().SaveMe = true;
  s.runner.run(3);
  EXPECT_FALSE(s.obstacle->activeSelf());
  EXPECT_TRUE(s.obstacle) << "hidden, not destroyed";
  EXPECT_TRUE(s.floor->activeSelf());
}

TEST(ignoreColl, PausedShieldPhaseWaitsForPlayThenClears) {
  ClearingScene s;
  s.rs().SaveMe = true;
  s.rs().pause = true;
  // The pause flag alone holds it, even with physics still ticking.
  s.runner.run(10);
  EXPECT_TRUE(s.obstacle->activeSelf());
  s.rs().pause = false;
  // The overlap began during the pause, so clearing has to act on a lasting contact and not just
  // on its start. Two frames are about 0.033 s, enough for one 0.02 s physics tick.
  s.runner.run(2);
  EXPECT_FALSE(s.obstacle->activeSelf());
}
