// The eight achievements as a game over counts them: each one short of its target and at it,
// unlocked once and kept, the runs of a day starting again on the next, and the dump's list.
#include <gtest/gtest.h>

#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/services/clock.h"
#include "social/achievements.h"
#include "social/state_sections.h"
#include "support/basics.h"

namespace {

namespace keys = persistence::keys;
using platform::DateTime;

const DateTime kDay = DateTime::fromParts(2024, 3, 9, 18);

struct Store {
  platform::Engine engine{{.seed = 1, .logToStderr = false}};
  persistence::ProgressStore& store = fixtures::installProgress(engine);
};

// What a game over needs to reach a target: `reach(store, n)` sets the count that the game
// over then finds, `coins` and `saveMes` are the run's own.
struct Goal {
  const char* name;
  int target;
  int below;  // the nearest count short of it
  std::function<void(persistence::ProgressStore&, int)> reach;
  bool ofTheRun;  // the run's own coins or save-mes, rather than a count in the store
};

}  // namespace

TEST(Achievements, EachUnlocksAtItsTargetOnceAndNotBefore) {
  const auto count = [](const char* key) {
    return [key](persistence::ProgressStore& s, int n) { s.setInt(key, n); };
  };
  const Goal goals[] = {
      {"treasure_chest", 500, 499, {}, true},
      // A score of 5000 is a best distance of 500 (scores show ten times the distance, so the
      // score below it is 4990).
      {"big_bang", 5000, 4990,
       [](persistence::ProgressStore& s, int n) {
         s.setFloat(keys::HighScore, static_cast<float>(n) / 10);
       },
       false},
      {"diamond_pickaxe", 85, 84, count("Kirpas"), false},
      {"watermelons_harvest", 70, 69, count("Arbuzs"), false},
      {"birthday", 120, 119, count("Cakes"), false},
      {"savior", 1, 0, {}, true},
      {"chickens_paty", 40, 39, count("Eggs"), false},
      // Nine runs already today: the tenth game over makes ten.
      {"crafting_warrior", 10, 9,
       [](persistence::ProgressStore& s, int n) {
         s.setString(keys::RunsDay, social::dayKey(kDay));
         s.setInt(keys::RunsToday, n - 1);
       },
       false},
  };
  ASSERT_EQ(std::size(goals), social::kAchievements.size());
  for (const Goal& g : goals) {
    for (int n : {g.below, g.target}) {
      SCOPED_TRACE(std::string(g.name) + " at " + std::to_string(n));
      Store s;
      if (g.reach) g.reach(s.store, n);
      const bool coins = std::string(g.name) == "treasure_chest";
      const int runCoins = g.ofTheRun && coins ? n : 0;
      const int saveMes = g.ofTheRun && !coins ? n : 0;
      const auto unlocked = social::countRunAndUnlock(s.store, kDay, runCoins, saveMes);
      const bool reached = n >= g.target;
      EXPECT_EQ(unlocked, reached ? std::vector<std::string>{g.name} : std::vector<std::string>{});
      const auto states = social::achievementStates(s.store, kDay);
      const auto it = std::find_if(states.begin(), states.end(),
                                   [&](const auto& a) { return a.kind->name == g.name; });
      ASSERT_NE(it, states.end());
      EXPECT_EQ(it->done, reached);
      EXPECT_EQ(it->value, n);
      // Kept: the next game over unlocks nothing again.
      if (reached) {
        EXPECT_TRUE(social::countRunAndUnlock(s.store, kDay, runCoins, saveMes).empty());
        EXPECT_TRUE(
            social::achievementStates(s.store, kDay)[static_cast<std::size_t>(it - states.begin())]
                .done);
      }
    }
  }
}

TEST(Achievements, TheRunsOfADayStartAgainOnTheNext) {
  Store s;
  for (int i = 0; i < 9; ++i) social::countRunAndUnlock(s.store, kDay, 0, 0);
  // Nine yesterday and one today is one today.
  const DateTime next = kDay.addDays(1);
  EXPECT_TRUE(social::countRunAndUnlock(s.store, next, 0, 0).empty());
  EXPECT_EQ(s.store.getInt(keys::RunsToday), 1);
  const auto states = social::achievementStates(s.store, next);
  EXPECT_EQ(states.back().value, 1);
  // A day without runs shows none, whatever the stored count.
  EXPECT_EQ(social::achievementStates(s.store, next.addDays(1)).back().value, 0);
}

TEST(Achievements, TheDumpListsEachWithItsProgress) {
  Store s;
  s.engine.services().set<platform::Clock>(std::make_unique<platform::FixedClock>(kDay));
  social::registerStateSections(s.engine);
  s.store.setInt("Eggs", 12);
  s.store.setString(keys::Achievements, "savior");
  const std::string dump = s.engine.dumpState().dump();
  EXPECT_NE(dump.find(R"({"name":"savior","done":true,"progress":1,"target":1})"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find(R"({"name":"chickens_paty","done":false,"progress":12,"target":40})"),
            std::string::npos);
  EXPECT_NE(dump.find(R"("online":{"server":"","queued":0,"lastRank":0})"), std::string::npos);
}
