/*
 * Turns counters in the progress store into achievement progress and unlocks. At a game over the
 * run is first added to the counters, then each kind in the table is measured against its target,
 * and names reached for the first time join a comma-separated list in the same store. The panel's
 * progress comes from the same measuring function, so it and the unlocking agree on what is
 * reached. An unlock is remembered by name and stays even when its counter falls again.
 */
#include "social/achievements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "persistence/keys.h"
#include "persistence/progress.h"
#include "persistence/progress_store.h"
#include "persistence/saturating.h"
#include "platform/core/engine.h"

namespace social {

namespace k = persistence::keys;

// The name is what the unlocked list stores, so a renamed entry would lose its unlocks, and a name
// must hold no comma. An Items entry needs a countKey, because the count is read straight from
// that key.
const std::array<AchievementKind, 8> kAchievements = {{
    {"treasure_chest", "TREASURE CHEST", "500 coins in one run", Counts::RunCoins, 500, {}},
    {"big_bang", "BIG BANG", "a score of 5000", Counts::RunScore, 5000, {}},
    {"diamond_pickaxe", "DIAMOND PICKAXE", "collect 85 pickaxes", Counts::Items, 85, "Kirpas"},
    {"watermelons_harvest", "WATERMELONS HARVEST", "collect 70 watermelons", Counts::Items, 70,
     "Arbuzs"},
    {"birthday", "BIRTHDAY", "collect 120 cakes", Counts::Items, 120, "Cakes"},
    {"savior", "SAVIOR", "go on with a save-me", Counts::SaveMes, 1, {}},
    {"chickens_paty", "CHICKENS PARTY", "collect 40 eggs", Counts::Items, 40, "Eggs"},
    {"crafting_warrior", "CRAFTING WARRIOR", "10 runs in one day", Counts::RunsInDay, 10, {}},
}};

// The pointer leads into the constant table and stays valid; an unknown name gives null.
const AchievementKind* findAchievementKind(std::string_view name) {
  for (const AchievementKind& a : kAchievements)
    if (a.name == name) return &a;
  return nullptr;
}

// Zero-padded, so one day always gives one string: 7 March 2024 is "2024-03-07".
std::string dayKey(const platform::DateTime& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year(), day.month(), day.day());
  return text;
}

namespace {

// Empty pieces are skipped: "savior,,birthday" gives two names.
std::vector<std::string> unlockedNames(const persistence::ProgressStore& store) {
  std::vector<std::string> names;
  const std::string list = store.getString(k::Achievements);
  std::size_t at = 0;
  while (at < list.size()) {
    // The last name has no comma after it: the failed search is cut to the list's length, which
    // also ends the loop.
    const std::size_t comma = std::min(list.find(',', at), list.size());
    if (comma > at) names.push_back(list.substr(at, comma - at));
    at = comma + 1;
  }
  return names;
}

int counted(const persistence::ProgressStore& store, const AchievementKind& a,
            const platform::DateTime& today) {
  switch (a.counts) {
    case Counts::RunCoins:
      return store.getInt(k::BestRunCoins);
    case Counts::RunScore: {
      // As the score labels show the stored best: rounded, times ten.
      const double best = std::round(static_cast<double>(store.getFloat(k::HighScore)));
      // A best of 499.6 rounds to 500 and gives 5000, enough for BIG BANG. From 2e8 up the result
      // is held at 2000000000, as ten times more could pass an int.
      return best >= 2e8 ? 2000000000 : static_cast<int>(best) * 10;
    }
    case Counts::SaveMes:
      return store.getInt(k::SaveMes);
    case Counts::Items:
      return store.getInt(a.countKey);
    case Counts::RunsInDay:
      // A count left from another day reads as 0.
      return store.getString(k::RunsDay) == dayKey(today) ? store.getInt(k::RunsToday) : 0;
  }
  return 0;
}

}  // namespace

std::vector<AchievementState> achievementStates(const persistence::ProgressStore& store,
                                                const platform::DateTime& today) {
  const std::vector<std::string> done = unlockedNames(store);
  std::vector<AchievementState> out;
  for (const AchievementKind& a : kAchievements) {
    const bool unlocked = std::find(done.begin(), done.end(), a.name) != done.end();
    const int value = std::clamp(counted(store, a, today), 0, a.target);
    // An unlocked one shows its full target, even when the day's runs have started again from
    // zero.
    out.push_back({&a, unlocked ? a.target : value, unlocked});
  }
  return out;
}

// The counters are written before the table is checked, so this run helps to unlock: with 9 runs
// stored for today it makes 10 and reaches CRAFTING WARRIOR. The high score and the item counts
// are only read here, so the caller must have stored them already.
std::vector<std::string> countRunAndUnlock(persistence::ProgressStore& store,
                                           const platform::DateTime& today, int runCoins,
                                           int saveMes) {
  const std::string day = dayKey(today);
  const int before = store.getString(k::RunsDay) == day ? store.getInt(k::RunsToday) : 0;
  store.setString(k::RunsDay, day);
  store.setInt(k::RunsToday, persistence::saturatingAdd(before, 1));
  if (runCoins > store.getInt(k::BestRunCoins)) store.setInt(k::BestRunCoins, runCoins);
  if (saveMes > 0)
    store.setInt(k::SaveMes, persistence::saturatingAdd(store.getInt(k::SaveMes), saveMes));

  std::vector<std::string> unlocked;
  std::vector<std::string> done = unlockedNames(store);
  for (const AchievementKind& a : kAchievements) {
    if (std::find(done.begin(), done.end(), a.name) != done.end()) continue;
    if (counted(store, a, today) < a.target) continue;
    unlocked.emplace_back(a.name);
    done.emplace_back(a.name);
  }
  if (!unlocked.empty()) {
    std::string list;
    // Written whole from the old names and the new, so a stored name that the table lacks is kept.
    for (const std::string& n : done) list += (list.empty() ? "" : ",") + n;
    store.setString(k::Achievements, list);
  }
  return unlocked;
}

LastUnlocked& lastUnlocked(platform::Engine& engine) {
  return engine.globals().get<LastUnlocked>();
}

std::vector<std::string> achievementsAtGameOver(platform::Engine& engine, int runCoins,
                                                int saveMes) {
  const platform::DateTime today = engine.services().need<platform::Clock>().now();
  std::vector<std::string> names =
      countRunAndUnlock(persistence::progress(engine), today, runCoins, saveMes);
  LastUnlocked& last = lastUnlocked(engine);
  // Replaced even when nothing was unlocked, so names never linger from an earlier game over; the
  // serial then stays put.
  last.names = names;
  if (!names.empty()) ++last.serial;
  return names;
}

}  // namespace social
