// A whole run on the fixture track: the runner sets off, collects coins and potatoes, dies on a
// block, is saved with a potato, is shielded past the block, dies again, lets the offer run out
// and reaches the game over with its coins banked.
#include <gtest/gtest.h>

#include "flow/state_sections.h"
#include "support/run_world.h"
#include "support/track_hud.h"
#include "support/track_segments.h"
#include "support/track_world.h"
#include "track/generation.h"
#include "track/ignore_coll.h"

using namespace platform;

namespace {

struct RunThrough {
  Engine engine{{.seed = 3, .logToStderr = false}};
  HeadlessRunner frames{engine, 1.0f / 60.0f};
  persistence::ProgressStore& store = fixtures::installProgress(engine);
  std::shared_ptr<fixtures::BuildCounts> builds = std::make_shared<fixtures::BuildCounts>();
  Handle<GameObject> runner;
  Handle<flow::GameControll> gc;
  std::vector<Handle<GameObject>> blocksSeen;

  RunThrough() {
    store.setInt("Mute", 1);
    store.setInt("Coins", 100);
    engine.scenes().registerSimple("FixtureWorld", [this](Engine& e) {
      auto& r = fixtures::runner(e);
      fixtures::addItemAbsorb(e, r, std::make_shared<std::map<std::string, int>>());
      // The obstacle-clearing volume reaches a little ahead of the runner.
      auto& clear = e.createObject("ClearingVolume", &r);
      clear.addComponent<Collider>(Vec3{0, 0.8f, 2}, Vec3{2, 1.5f, 4}, true).setKinematic(true);
      clear.addComponent<track::ignoreColl>();
      fixtures::soundManager(e);
      gc = fixtures::buildHud(e);
      auto& g = e.createObject("Generator").addComponent<track::Generation>();
      g.startPosition = {0, -0.33f, 0};
      g.buildPrefs = {fixtures::countingPrefab("Build", builds)};
      g.floorPref = fixtures::runSegment("Plain", {.pickups = {{"Potato", 10}}});
      g.obstraclePrefs = {fixtures::runSegment("BlockA", {.blocks = {10}}),
                          fixtures::runSegment("BlockB", {.blocks = {12}})};
      runner = r;
    });
    flow::registerStateSections(engine);
    engine.scenes().load("FixtureWorld");
    frames.step();
  }
  run::RunState& rs() { return run::runState(engine); }
  bool shown(const Handle<GameObject>& o) { return o && o->activeSelf(); }
  // Steps until `done`, at most `seconds` of frames; false when it never happened.
  bool until(std::function<bool()> done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      frames.step();
    }
    return done();
  }
  int hiddenBlocks() {
    int n = 0;
    for (const auto& o : engine.activeScene().objects())
      if (o->compareTag("Obstracles") && !o->activeSelf()) ++n;
    return n;
  }
};

}  // namespace

TEST(RunThrough, PickupsDeathSaveSecondDeathAndGameOverWithCoinsBanked) {
  RunThrough t;
  ASSERT_EQ(t.gc->distance->text(), "00000000");

  // --- Off it goes: coins and both plain floors' potatoes, then the first block.
  ASSERT_TRUE(t.until([&] { return t.rs().iDie; }, 30)) << "the first block kills";
  const float firstDeathZ = t.runner->transform().position().z;
  EXPECT_GT(firstDeathZ, 33.7f) << "past the two plain floors";
  EXPECT_GE(t.rs().coin, 6);
  EXPECT_EQ(t.store.getInt("Potatos"), 2);
  EXPECT_EQ(t.gc->potatoCount->text(), "2");
  EXPECT_EQ(t.gc->coine->text(), std::to_string(t.rs().coin));

  // --- The offer opens on the next frame; the dead runner stands still.
  t.frames.step();
  ASSERT_TRUE(t.shown(t.gc->SaveLifePanel));
  EXPECT_FALSE(t.shown(t.gc->MainMenuPanel));
  t.frames.run(30);
  EXPECT_NEAR(t.runner->transform().position().z, firstDeathZ, 1e-3f);
  t.gc->saveButton->getComponent<Button>()->click();
  EXPECT_EQ(t.store.getInt("Potatos"), 1);
  EXPECT_TRUE(t.rs().SaveMe);
  EXPECT_TRUE(t.shown(t.gc->MainMenuPanel));

  // --- Shielded: the block ahead is cleared and the run goes on until the next one kills.
  t.frames.run(3);
  EXPECT_GE(t.hiddenBlocks(), 1) << "the block that killed is cleared";
  ASSERT_TRUE(t.until([&] { return t.rs().iDie; }, 30)) << "a later block kills";
  EXPECT_GT(t.runner->transform().position().z, firstDeathZ + 20);
  EXPECT_FALSE(t.rs().SaveMe);
  const int runCoins = t.rs().coin;

  // --- Second offer, not taken: the game over follows two seconds later.
  t.frames.step();
  ASSERT_TRUE(t.shown(t.gc->SaveLifePanel));
  ASSERT_TRUE(t.until([&] { return t.shown(t.gc->GameOverPanel); }, 3));
  EXPECT_FALSE(t.shown(t.gc->SaveLifePanel));
  EXPECT_EQ(t.store.getInt("Potatos"), 1) << "a missed offer keeps the potato";
  EXPECT_EQ(t.store.getInt("Coins"), 100 + runCoins);
  EXPECT_EQ(t.gc->goCoin->text(), std::to_string(runCoins));
  EXPECT_FLOAT_EQ(t.store.getFloat("HighScore"), t.rs().Distance);
  EXPECT_TRUE(t.engine.log().contains("Win"));

  Json hud = *t.engine.dumpState().get("hud");
  EXPECT_TRUE(hud.get("gameOverShown")->boolean());
  EXPECT_FALSE(hud.get("runPanelShown")->boolean());
  EXPECT_FALSE(hud.get("saveMePanelShown")->boolean());
  EXPECT_EQ(hud.get("coins")->string(), std::to_string(runCoins));

  // Nothing more happens after the game over.
  t.frames.run(300);
  EXPECT_EQ(t.store.getInt("Coins"), 100 + runCoins);
  int wins = 0;
  for (auto& l : t.engine.log().lines()) wins += l == "Win" ? 1 : 0;
  EXPECT_EQ(wins, 1);
}
