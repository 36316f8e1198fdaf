/*
 * Keeps the device's table of best runs in the preference store. Recording a run loads the rows
 * sorted and cut to size, inserts the new one at its place and writes the whole list back; a run
 * that finds no place writes nothing.
 */
#include "social/local_leaderboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/services/clock.h"

namespace social {

namespace {

// Strict, so rows of equal score count as equivalent, which the sort and the search below need.
bool better(const platform::LeaderRow& a, const platform::LeaderRow& b) {
  return a.score > b.score;
}

std::string today(platform::Engine& engine) {
  const platform::DateTime now = engine.services().need<platform::Clock>().now();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", now.year() % 10000, now.month(), now.day());
  return text;
}

}  // namespace

std::vector<platform::LeaderRow> leaders(platform::Engine& engine) {
  // The stored order is ours, but a file edited by hand need not keep it.
  std::vector<platform::LeaderRow> rows = engine.services().need<platform::PrefsStore>().leaders();
  std::stable_sort(rows.begin(), rows.end(), better);
  if (rows.size() > kLeaderboardSize) rows.resize(kLeaderboardSize);
  return rows;
}

void recordRun(platform::Engine& engine, float distance, int coins, const std::string& world) {
  platform::PrefsStore& prefs = engine.services().need<platform::PrefsStore>();
  // NaN compares false with everything and would break the order.
  if (std::isnan(distance)) return;
  std::vector<platform::LeaderRow> rows = leaders(engine);
  const platform::LeaderRow run{distance, coins, world, today(engine)};
  // Lands after equal scores: among 90, 70, 70, 50 a new 70 goes in at index 3.
  const auto at = std::upper_bound(rows.begin(), rows.end(), run, better);
  if (static_cast<std::size_t>(at - rows.begin()) >= kLeaderboardSize) return;
  rows.insert(at, run);
  if (rows.size() > kLeaderboardSize) rows.resize(kLeaderboardSize);
  prefs.setLeaders(std::move(rows));
}

}  // namespace social
