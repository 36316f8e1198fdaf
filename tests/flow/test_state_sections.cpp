// The "hud" section of the state dump.
#include <gtest/gtest.h>

#include "flow/state_sections.h"
#include "support/track_hud.h"
#include "support/track_world.h"

using namespace platform;

TEST(HudStateSection, ReportsExactlyTheHudKeysThroughARun) {
  Handle<flow::GameControll> gc;
  fixtures::World w([&](Engine& e, fixtures::World&) { gc = fixtures::buildHud(e); });
  // Comes before the first dump, which would otherwise have no "hud" section to read.
  flow::registerStateSections(w.engine);
  // With 14 stored, the duck touched below completes the task and brings up the message expected
  // in "info".
  w.store.setInt("Ducks", 14);
  w.rs().coin = 12;
  w.rs().Distance = 60.2f;
  w.touch("Duck");

  // Copied out of the dump, so it does not depend on the dump outliving this line.
  Json hud = *w.engine.dumpState().get("hud");
  std::vector<std::string> keys;
  for (auto& [k, v] : hud.items()) keys.push_back(k);
  // Comparing the whole list fixes the order too, and an extra key fails like a missing one.
  EXPECT_EQ(keys, (std::vector<std::string>{"coins", "distance", "potatoes", "runPanelShown",
                                            "saveMePanelShown", "gameOverShown", "stars", "info"}));
  EXPECT_EQ(hud.get("coins")->string(), "12");
  // 60.2 reads as 600, not 602, padded to eight digits.
  EXPECT_EQ(hud.get("distance")->string(), "00000600");
  EXPECT_EQ(hud.get("potatoes")->string(), "0");
  EXPECT_TRUE(hud.get("runPanelShown")->boolean());
  EXPECT_FALSE(hud.get("gameOverShown")->boolean());
  EXPECT_EQ(hud.get("stars")->number(), 0);
  EXPECT_EQ(hud.get("info")->string(), "COMPLETED!\n YOUR BONUS: 10K GOLD.");

  w.rs().iDie = true;
  w.runner.run(400);  // the message has closed by now
  hud = *w.engine.dumpState().get("hud");
  EXPECT_FALSE(hud.get("runPanelShown")->boolean());
  EXPECT_TRUE(hud.get("gameOverShown")->boolean());
  EXPECT_EQ(hud.get("stars")->number(), 2);
  // A closed message is reported as null, not as an empty string.
  EXPECT_TRUE(hud.get("info")->isNull());
}
