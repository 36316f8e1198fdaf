// The device's leaderboard: best first, a tie behind the earlier run, ten places, the eleventh
// dropping out; each row dated by the device clock.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/services/clock.h"
#include "platform/services/prefs.h"
#include "social/local_leaderboard.h"

namespace {

// The engine owns the store; prefs is a second way to reach it, for checking what was written, and
// is valid as long as the engine. The fixed clock makes the row dates predictable.
struct Board {
  platform::Engine engine{{.seed = 1, .logToStderr = false}};
  platform::MemoryPrefs* prefs = nullptr;
  Board() {
    auto p = std::make_unique<platform::MemoryPrefs>();
    prefs = p.get();
    engine.services().set<platform::PrefsStore>(std::move(p));
    engine.services().set<platform::Clock>(
        std::make_unique<platform::FixedClock>(platform::DateTime::fromParts(2024, 3, 9, 18)));
  }
  // Reads through social::leaders() rather than from the store, so it shows the order a caller
  // gets.
  std::vector<float> scores() {
    std::vector<float> out;
    for (const auto& row : social::leaders(engine)) out.push_back(row.score);
    return out;
  }
};

}  // namespace

TEST(LocalLeaderboard, BestFirstWithATieBehindTheEarlierRun) {
  Board b;
  // The coins identify the runs: the two scores of 200 can be told apart just by their 2 and 4,
  // which shows the earlier one staying ahead.
  const struct {
    float score;
    int coins;
  } runs[] = {{50, 1}, {200, 2}, {10.5f, 3}, {200, 4}, {120, 5}};
  for (const auto& r : runs) social::recordRun(b.engine, r.score, r.coins, "FarmWorld");
  const auto rows = social::leaders(b.engine);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(b.scores(), (std::vector<float>{200, 200, 120, 50, 10.5f}));
  EXPECT_EQ(rows[0].coins, 2);
  EXPECT_EQ(rows[1].coins, 4);
  EXPECT_EQ(rows[0].world, "FarmWorld");
  EXPECT_EQ(rows[0].date, "2024-03-09");
  EXPECT_EQ(b.prefs->leaders(), rows) << "the store keeps the rows in their order";
}

TEST(LocalLeaderboard, TenPlacesAndTheEleventhDropsOut) {
  Board b;
  // Scores rise from 1 to 10, so each run goes in above those before it and the board ends exactly
  // full, with 1 in last place.
  for (int i = 1; i <= 10; ++i)
    social::recordRun(b.engine, static_cast<float>(i), i, i % 2 ? "SnowWorld" : "NigthWorld");
  ASSERT_EQ(b.scores().size(), 10u);

  // Below the tenth, and level with it: no place.
  for (float low : {0.5f, 1.0f}) {
    // Flushes what is still pending, so that a change in the commit count could come from the next
    // run alone.
    b.prefs->commitFrame();
    const int commits = b.prefs->commits();
    social::recordRun(b.engine, low, 99, "FarmWorld");
    b.prefs->commitFrame();
    EXPECT_EQ(b.prefs->commits(), commits) << "a run that takes no place writes nothing";
  }
  EXPECT_EQ(b.scores().back(), 1.0f);

  social::recordRun(b.engine, 5.5f, 7, "CityWorld");
  const auto rows = social::leaders(b.engine);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows.front().score, 10);
  // 10, 9, 8, 7 and 6 stay ahead, which puts 5.5 at index 5 and pushes out the 1.
  EXPECT_EQ(rows[5].score, 5.5f);
  EXPECT_EQ(rows[5].world, "CityWorld");
  EXPECT_EQ(rows.back().score, 2) << "the old tenth dropped out";
}

// Rows put in by hand in another order, or too many of them, still read as the ten best.
TEST(LocalLeaderboard, ReadsAnUnorderedOverlongTableAsItsTenBest) {
  Board b;
  std::vector<platform::LeaderRow> rows;
  // 5 and 14 share no factor, so (i * 5) % 14 yields 0 to 13 once each in mixed order: 0, 5, 10, 1
  // and so on. The ten best are then 13 down to 4.
  for (int i = 0; i < 14; ++i) rows.push_back({static_cast<float>((i * 5) % 14), i, "W", "d"});
  b.prefs->setLeaders(rows);
  EXPECT_EQ(b.scores(), (std::vector<float>{13, 12, 11, 10, 9, 8, 7, 6, 5, 4}));
  // Reading left the table's 14 rows to be sorted out by the reader; recording a run that earns a
  // place writes back ten.
  social::recordRun(b.engine, 8.5f, 0, "FarmWorld");
  EXPECT_EQ(b.prefs->leaders().size(), 10u);
}

// Every front end sets a preference store up, so none is a broken set-up: it stops, in any build.
TEST(LocalLeaderboardDeathTest, WithoutAStoreItStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        platform::Engine engine({.seed = 1, .logToStderr = false});
        social::recordRun(engine, 10, 1, "FarmWorld");
      },
      "no .*PrefsStore.* is set up");
}
