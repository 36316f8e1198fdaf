// The eight achievements: each one a condition on what play already counts (the most coins of
// a run, the best score, save-mes, item collections, the runs of one day), its progress read
// from the progress store, and the unlocked ones kept there. The games service holds a run to
// the same table: what a single run can prove, its replay checks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/clock.h"

namespace persistence {
class ProgressStore;
}

namespace platform {
class Engine;
}

namespace social {

// What an achievement counts, and how much of it a run's replay can show.
enum class Counts {
  RunCoins,   // coins of one run (the run proves it)
  RunScore,   // a run's score (the run proves it)
  SaveMes,    // save-mes taken (a run that took one proves it)
  Items,      // an item collection over all runs (a run shows only that it collected some)
  RunsInDay,  // runs ended on one day (a run shows only that it is one)
};

struct AchievementKind {
  std::string_view name;   // as the service and the dump name it: the GPS id's suffix
  std::string_view title;  // as the panel shows it
  std::string_view goal;   // one line under the title
  Counts counts;
  int target;
  std::string_view countKey;  // the item collection, for Counts::Items
};

extern const std::array<AchievementKind, 8> kAchievements;

const AchievementKind* findAchievementKind(std::string_view name);

// How far the player is: the counted value (capped at the target) and whether it is unlocked.
struct AchievementState {
  const AchievementKind* kind;
  int value;
  bool done;
};

std::vector<AchievementState> achievementStates(const persistence::ProgressStore& store,
                                                const platform::DateTime& today);

// The day's key of RunsDay: YYYY-MM-DD.
std::string dayKey(const platform::DateTime& day);

// A run ended in a game over: counts it (the day's runs, the most coins of a run, the save-mes
// it took) and unlocks what is reached. Returns the names unlocked now, in table order.
std::vector<std::string> countRunAndUnlock(persistence::ProgressStore& store,
                                           const platform::DateTime& today, int runCoins,
                                           int saveMes);

// What the latest game over unlocked: the toast shows it, and the run's report to the games
// service names it. `serial` counts the game overs that unlocked something.
struct LastUnlocked {
  std::vector<std::string> names;
  std::uint64_t serial = 0;
};
LastUnlocked& lastUnlocked(platform::Engine& engine);

// A game over of a run that took `runCoins` and `saveMes` save-mes: counted and unlocked on
// the device's clock's day (countRunAndUnlock), and kept as the last unlocked.
std::vector<std::string> achievementsAtGameOver(platform::Engine& engine, int runCoins,
                                                int saveMes);

}  // namespace social
