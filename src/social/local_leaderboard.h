// The device's own leaderboard: the ten best runs that ended in a game over, kept by the
// preference store in a table beside the progress, written with the run's other writes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/prefs.h"

namespace platform {
class Engine;
}

namespace social {

inline constexpr std::size_t kLeaderboardSize = 10;

// Best first; at most kLeaderboardSize. Empty without a preference store.
std::vector<platform::LeaderRow> leaders(platform::Engine& engine);

// A run that ended: its distance, its coins and the scene it was run in. It takes its place when
// it is among the best (after earlier runs of the same score), dated today; the eleventh drops out.
void recordRun(platform::Engine& engine, float distance, int coins, const std::string& world);

}  // namespace social
