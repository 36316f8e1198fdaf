// The run's flow in the world scenes as they ship, where the HUD, the runner and the track meet:
// taps around a death, pickups at speed, and what the segments show together.
#include <gtest/gtest.h>

#include <string>

#include "flow/game_controll.h"
#include "platform/headless/input_script.h"
#include "platform/run_until.h"
#include "scenes/world_fixture.h"

using scenes_test::WorldRun;

namespace {

flow::GameControll& hud(WorldRun& w) {
  return *w.engine.find("HUD")->getComponent<flow::GameControll>();
}

void script(WorldRun& w, const std::string& text) {
  platform::ScriptError err;
  auto s = platform::InputScript::parse(text, &err);
  ASSERT_TRUE(s) << err.message;
  w.runner.setScript(std::move(*s));
  w.runner.setLocator(platform::locateUiElement);
}

std::string next(WorldRun& w, int frames = 1) {
  return std::to_string(w.engine.frame() + static_cast<std::uint64_t>(frames));
}

bool shown(WorldRun& w, const char* panel) { return w.engine.find(panel) != nullptr; }

}  // namespace

// The runner dies in its own tick, after the HUD's: for one frame the run panel and its pause
// button are still up. A pause tapped then must not freeze the save-me countdown under a panel
// that hides the continue button, nor hold the game over at a standstill.
TEST(FlowReview, PauseTappedAsTheRunnerDiesIsIgnored) {
  for (int potatoes : {0, 1}) {
    SCOPED_TRACE(std::to_string(potatoes) + " potatoes");
    WorldRun w("FarmWorld", {"BlockMiddle"});
    w.store->setInt("Potatos", potatoes);
    hud(w).GetPotato();
    w.rs().zombieFollow = false;
    ASSERT_TRUE(testing_support::runUntil(
        w.runner, [&] { return w.rs().iDie; }, 1200, "the runner to die at the block"));
    ASSERT_TRUE(shown(w, "PauseButton")) << "the death was seen at once; nothing to tap";
    script(w, next(w) + " tap PauseButton\n");
    w.run(1);
    EXPECT_FALSE(w.rs().pause);
    EXPECT_EQ(w.engine.time().timeScale(), 1);
    EXPECT_FALSE(shown(w, "PausePanel"));
    // The offer runs its two seconds and ends in the game over, the potato kept.
    ASSERT_TRUE(testing_support::runUntil(
        w.runner, [&] { return shown(w, "GameOverPanel"); }, 150, "the game over"));
    EXPECT_EQ(w.store->getInt("Potatos"), potatoes);
  }
}
