// The run state's program-start values, run-start resets, duration table and dump sections.
#include <gtest/gtest.h>

#include "audio/sound_requests.h"
#include "run/state_sections.h"
#include "support/run_world.h"

using fixtures::RunHarness;

// Uses a bare engine without the harness, because starting a run already fills in the speed and
// the four durations. These are the values a record has before that.
TEST(RunState, ProgramStartIsZeroExceptJumpHeightAndChase) {
  platform::Engine engine({.seed = 1, .logToStderr = false});
  const run::RunState& s = run::runState(engine);
  EXPECT_EQ(s.jumpHeight, 10);
  EXPECT_TRUE(s.zombieFollow);
  EXPECT_EQ(s.speed, 0);
  EXPECT_EQ(s.Distance, 0);
  EXPECT_FALSE(s.iRoll || s.iFly || s.iPlane || s.iDie || s.iJump || s.iMagnet || s.doubleJump ||
               s.coinIsVisible || s.pause || s.SaveMe || s.loadS || s.doubleCoin || s.getPotato);
  EXPECT_EQ(s.magnetTime + s.flyTime + s.doubleJumpTime + s.doubleCoinTime, 0);
  EXPECT_EQ(s.coin, 0);
  // One record per engine.
  EXPECT_EQ(&run::runState(engine), &s);
}

// Levels 0 to 5 give 10 + 5 x level seconds, so level 3 gives 25. A level outside that range, such
// as 6 or -1, falls back to the 10 s of level 0.
TEST(RunState, TheStoredUpgradeLevelGivesEachPowerUpItsDuration) {
  const std::pair<int, float> table[] = {{0, 10}, {1, 15}, {2, 20}, {3, 25},
                                         {4, 30}, {5, 35}, {6, 10}, {-1, 10}};
  for (auto [level, seconds] : table) {
    SCOPED_TRACE("level " + std::to_string(level));
    RunHarness h(fixtures::withStored(
        {{"m_LvL", level}, {"k_LvL", level}, {"b_LvL", level}, {"d_LvL", level}}));
    const run::RunState& s = h.state();
    EXPECT_EQ(s.magnetTime, seconds);
    EXPECT_EQ(s.flyTime, seconds);
    EXPECT_EQ(s.doubleJumpTime, seconds);
    EXPECT_EQ(s.doubleCoinTime, seconds);
    // The magnet picked up now runs for just that long.
    h.state().iMagnet = true;
    // Brackets the end from both sides: at level 3 the magnet is still on after 24.9 s and off
    // after 25.1 s.
    h.seconds(seconds - 0.1f);
    EXPECT_TRUE(s.iMagnet);
    h.seconds(0.2f);
    EXPECT_FALSE(s.iMagnet);
  }
}

TEST(RunState, RunStartReadsTheFourUpgradeLevels) {
  // Each key gets a different level, so a duration read from the wrong key shows up. The 6 is out
  // of range and gives 10 s, yet bts still holds the 6 as stored.
  RunHarness h(fixtures::withStored({{"m_LvL", 1}, {"k_LvL", 5}, {"b_LvL", 6}, {"d_LvL", 4}}));
  EXPECT_EQ(h.state().magnetTime, 15);
  EXPECT_EQ(h.state().flyTime, 35);
  EXPECT_EQ(h.state().doubleJumpTime, 10);
  EXPECT_EQ(h.state().doubleCoinTime, 30);
  EXPECT_EQ(h.controller().bts, 6);
}

// Every field checked is first given a value that a fresh run would not have. The record belongs
// to the engine and outlives the scene, so the reference s stays good across the load, and
// whatever the run start does not reset carries over.
TEST(RunState, ANewRunResetsTheRunnerFieldsAndKeepsTheRest) {
  RunHarness h;
  run::RunState& s = h.state();
  s.speed = 12;
  s.Distance = 300;
  s.zombieFollow = false;
  s.iFly = s.iPlane = s.iMagnet = s.doubleJump = s.iDie = true;
  s.cF = s.cM = s.cJ = s.pl = 2;
  s.coinIsVisible = true;  // left by a run quit at flight height
  s.loadS = true;
  s.jumpHeight = 12;
  h.engine.scenes().load("RunFixture");
  h.step();
  EXPECT_NEAR(s.speed, 3.5f, 1e-6f);
  // Not exactly zero, since the step after the load already runs: 3.5 / 6 per second over 1/60 s
  // is about 0.01.
  EXPECT_LT(s.Distance, 0.02f);
  EXPECT_TRUE(s.zombieFollow);
  EXPECT_FALSE(s.iFly || s.iPlane || s.iMagnet || s.doubleJump || s.iDie);
  // The four timers held 8 together before the load; the small margin leaves room for a frame of
  // counting.
  EXPECT_LT(s.cF + s.cM + s.cJ + s.pl, 0.1f);
  EXPECT_TRUE(s.coinIsVisible);
  EXPECT_TRUE(s.loadS);
  EXPECT_EQ(s.jumpHeight, 12);
}

TEST(StateDump, RunRunnerAndSoundsSections) {
  RunHarness h;
  run::registerStateSections(h.engine);
  audio::registerStateSections(h.engine);
  // Gives the dump something to show: a lane change, one sound, and a turn clip still playing five
  // frames later.
  h.swipeRight();
  h.step(5);
  const platform::Json dump = h.engine.dumpState();

  const platform::Json* runSection = dump.get("run");
  ASSERT_TRUE(runSection && runSection->isObject());
  const char* fields[] = {"speed",
                          "Distance",
                          "jumpHeight",
                          "iRoll",
                          "iFly",
                          "iPlane",
                          "iDie",
                          "iJump",
                          "iMagnet",
                          "doubleJump",
                          "coinIsVisible",
                          "zombieFollow",
                          "rollTime",
                          "pl",
                          "cF",
                          "cJ",
                          "cM",
                          "doubleCoinTime",
                          "flyTime",
                          "doubleJumpTime",
                          "magnetTime",
                          "coin",
                          "pause",
                          "SaveMe",
                          "loadS",
                          "doubleCoin",
                          "cointimer",
                          "getPotato"};
  // The size and the lookups work together: equal counts with every name found mean the section
  // holds exactly these fields. A field added to the dump must be added to this list too.
  EXPECT_EQ(runSection->items().size(), std::size(fields));
  for (const char* f : fields) EXPECT_TRUE(runSection->get(f)) << f;
  EXPECT_EQ(runSection->get("speed")->number(), 3.5);
  EXPECT_TRUE(dump.get("globals")->get("run"));

  const platform::Json* runner = dump.get("runner");
  ASSERT_TRUE(runner && runner->isObject());
  const auto& position = runner->get("position")->elements();
  ASSERT_EQ(position.size(), 3u);
  // The position is an array in x, y, z order, so element 2 is the distance run forward.
  EXPECT_NEAR(position[2].number(), h.z(), 1e-4);
  EXPECT_EQ(runner->get("curPosition")->number(), 2);
  EXPECT_EQ(runner->get("jumpUsed")->number(), 0);
  EXPECT_EQ(runner->get("gPower")->number(), 1);
  EXPECT_EQ(runner->get("speedBonus")->number(), 1);
  EXPECT_EQ(runner->get("animation")->string(), "TurnRight");

  const auto& sounds = dump.get("sounds")->elements();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].get("name")->string(), "Swipe");
  // An exact frame number, so a step added before the swipe would shift it.
  EXPECT_EQ(sounds[0].get("frame")->number(), 3);
  EXPECT_TRUE(sounds[0].get("played")->boolean());
}
