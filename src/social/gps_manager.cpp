/*
 * Gives the stored best distance as a leaderboard score and opens the leaderboard panel. The score
 * is read once, at start, so a best set later does not change it.
 */
#include "social/gps_manager.h"

#include <cmath>
#include <limits>

#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"

namespace social {

namespace {
struct GPSManagerShared {
  std::string leaderBoardId;
};
}  // namespace

std::string& GPSManager::leaderBoardId(platform::Engine& engine) {
  return engine.globals().get<GPSManagerShared>().leaderBoardId;
}

void GPSManager::onStart() {
  _score = scoreOf(persistence::progress(engine()).getFloat(persistence::keys::HighScore));
}

void GPSManager::ShowLeaders() {
  if (leadersPanel) leadersPanel->setActive(true);
}

int scoreOf(float bestDistance) {
  // NaN would pass both limit checks below and has no int value.
  if (std::isnan(bestDistance)) return 0;
  const double d = bestDistance;
  const double whole = std::floor(d);
  const double rest = d - whole;
  // Halves go to the even neighbour.
  double rounded = rest > 0.5 ? whole + 1 : whole;
  // 12.5 stays at 12 and gives 120; 13.5 goes to 14 and gives 140.
  if (rest == 0.5 && std::fmod(whole, 2.0) != 0) rounded = whole + 1;
  const double score = rounded * 10;
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  // Compared as doubles before the cast, which is undefined for a value outside int.
  if (score >= kMax) return std::numeric_limits<int>::max();
  if (score <= kMin) return std::numeric_limits<int>::min();
  return static_cast<int>(score);
}

}  // namespace social
