// The run's flow in the world scenes as they ship, where the HUD, the runner and the track meet:
// taps around a death, pickups at speed, and what the segments show together.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "scenes/world/segment_builder.h"
#include "scenes/world_fixture.h"
#include "support/run_until.h"
#include "track/generation.h"
#include "track/shader_seting.h"

using scenes_test::WorldRun;

namespace {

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
    w.hud().GetPotato();
    w.rs().zombieFollow = false;
    ASSERT_TRUE(testing_support::runUntil(
        w.runner, [&] { return w.rs().iDie; }, 1200, "the runner to die at the block"));
    ASSERT_TRUE(shown(w, "PauseButton")) << "the death was seen at once; nothing to tap";
    w.script(next(w) + " tap PauseButton\n");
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

// Air coins in the runner's lane, taken as their segments show them during a flight: those gone
// (collected, or dropped with a segment recycled too soon) and those left behind (flown through
// between two physics steps).
struct AirCoinTally {
  struct Coin {
    platform::Handle<platform::GameObject> coin;
    float z;
  };
  std::vector<Coin> open;
  std::set<float> segmentsSeen;  // by where they start: objects' addresses come again
  int gone = 0, leftBehind = 0;

  void look(WorldRun& w) {
    const float lane = w.at().x;
    for (const auto& segment :
         w.engine.find("Track")->getComponent<track::Generation>()->obstracles) {
      if (!segment) continue;
      for (platform::Transform* t : segment->transform().children()) {
        platform::GameObject& group = t->gameObject();
        if (group.name() != scenes::kAirCoinName || !group.activeSelf()) continue;
        if (!segmentsSeen.insert(segment->transform().position().z).second) continue;
        for (platform::Transform* c : group.transform().children())
          if (std::abs(c->position().x - lane) < 0.1f)
            open.push_back({c->gameObject(), c->position().z});
      }
    }
    const float z = w.at().z;
    std::erase_if(open, [&](const Coin& c) {
      int* tally = !c.coin ? &gone : z >= c.z + 3 ? &leftBehind : nullptr;
      if (tally) ++*tally;
      return tally != nullptr;
    });
  }
};

TEST(FlowReview, EveryAirCoinInTheRunnersLaneIsCollectedInAFlight) {
  struct Case {
    float dt, speed, lane;
  };
  for (const Case& c : {Case{1.0f / 60, 3.5f, 0}, Case{1.0f / 60, 8, 0}, Case{1.0f / 30, 3.5f, 2},
                        Case{1.0f / 30, 10, 0}, Case{1.0f / 30, 10, -2}}) {
    SCOPED_TRACE("frame time " + std::to_string(c.dt) + ", speed " + std::to_string(c.speed) +
                 ", lane x " + std::to_string(c.lane));
    WorldRun w("FarmWorld", {}, 1, false, c.dt);
    w.rs().zombieFollow = false;
    w.rs().iPlane = true;
    w.controller().curPosition = c.lane;
    ASSERT_TRUE(testing_support::runUntil(
        w.runner, [&] { return w.rs().coinIsVisible; }, 300, "the plane to reach flight height"));
    w.rs().speed = c.speed;
    AirCoinTally tally;
    const int coinsBefore = w.rs().coin;
    const float until = w.at().z + 300;
    ASSERT_TRUE(testing_support::runUntil(
        w.runner,
        [&] {
          w.rs().pl = 1;  // the flight goes on
          tally.look(w);
          return w.at().z >= until;
        },
        6000, "the plane to fly 300 units"));
    // Up there only the lane's air coins can be picked: each one gone was counted.
    EXPECT_GT(tally.gone, 50);
    EXPECT_EQ(w.rs().coin - coinsBefore, tally.gone);
    EXPECT_EQ(tally.leftBehind, 0);
  }
}

// A segment shows one of its coin lines (with the mission items riding on it) and sometimes one of
// its power-ups: nothing of the line may stand in the power-up, nor an item in one of the line's
// coins.
TEST(FlowReview, PickupsThatShowTogetherNeverStandInEachOther) {
  WorldRun w("FarmWorld");
  const auto& plans = w.engine.find("Track")->getComponent<track::Generation>()->obstraclePrefs;
  float z = 1000;
  for (const platform::Prefab& plan : plans) {
    SCOPED_TRACE(plan.name());
    platform::GameObject& segment =
        w.engine.instantiate(plan, {0, 0, z}, platform::Quat(1, 0, 0, 0));
    z += 100;
    // The pickup triggers of each group, by the group's name.
    std::vector<std::pair<std::string, std::vector<platform::Collider*>>> groups;
    for (platform::Transform* t : segment.transform().children()) {
      const std::string& name = t->gameObject().name();
      if (name.starts_with(scenes::kCoinLineName) || name.starts_with(scenes::kPowerUpName)) {
        groups.push_back({name, {}});
        t->gameObject().getComponentsInChildren(groups.back().second, true);
      }
    }
    auto clash = [](platform::Collider* a, platform::Collider* b) {
      return a->bounds().overlaps(b->bounds()) &&
             !(a->gameObject().compareTag("Coin") && b->gameObject().compareTag("Coin"));
    };
    for (const auto& [line, inLine] : groups) {
      if (!line.starts_with(scenes::kCoinLineName)) continue;
      for (std::size_t i = 0; i < inLine.size(); ++i)
        for (std::size_t j = i + 1; j < inLine.size(); ++j)
          EXPECT_FALSE(clash(inLine[i], inLine[j]))
              << inLine[i]->gameObject().name() << " in " << inLine[j]->gameObject().name()
              << " of " << line;
      for (const auto& [power, inPower] : groups) {
        if (!power.starts_with(scenes::kPowerUpName)) continue;
        for (platform::Collider* a : inLine)
          for (platform::Collider* b : inPower)
            EXPECT_FALSE(clash(a, b))
                << a->gameObject().name() << " of " << line << " in " << b->gameObject().name();
      }
    }
  }
}

// The world's sway follows the run's start speed, on the first run after launch (every field
// still zero) as after a run that ended fast.
TEST(FlowReview, WorldSwaysAtTheStartSpeedWhateverTheLastRunLeft) {
  for (float left : {0.0f, 6.3f}) {
    SCOPED_TRACE("the last run left the speed at " + std::to_string(left));
    WorldRun w("FarmWorld");
    w.rs().speed = left;
    w.engine.scenes().load("FarmWorld");
    w.run(61);
    const auto& sway = *w.engine.find("WorldLook")->getComponent<track::ShaderSeting>();
    EXPECT_FLOAT_EQ(sway.speedMove, 3.5f);
    EXPECT_LT(sway.xPos, 0) << "the first sway heads to -moveX";
  }
}
