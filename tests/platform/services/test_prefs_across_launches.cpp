// The preference file from one launch to the next: what a launch wrote, the next one reads, and
// a file another copy of the game holds is left as it is.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>

#include "platform/services/sqlite_prefs.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

using namespace platform;
using testing_support::QuietLog;
using testing_support::readBytes;
using testing_support::ScratchDir;

TEST(PrefsAcrossLaunches, EveryIntReadsBackAfterAReopenNegativesIncluded) {
  const int values[] = {INT_MIN, -1000, -5, -1, 0, 1, INT_MAX};
  ScratchDir dir;
  QuietLog log;
  {
    SqlitePrefs p(dir.path(), log);
    ASSERT_TRUE(p.persistent());
    for (int v : values) p.setInt("int " + std::to_string(v), v);
    p.save();
  }
  SqlitePrefs again(dir.path(), log);
  for (int v : values) EXPECT_EQ(again.getInt("int " + std::to_string(v), 12345), v);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(PrefsAcrossLaunches, WritesOfAnUnfinishedFrameReachTheFileWhenTheStoreCloses) {
  ScratchDir dir;
  QuietLog log;
  {
    SqlitePrefs p(dir.path(), log);
    p.setInt("Coins", 77);
    p.setString("Name", "spud");
    ASSERT_TRUE(p.hasPending());
  }
  SqlitePrefs again(dir.path(), log);
  EXPECT_EQ(again.getInt("Coins"), 77);
  EXPECT_EQ(again.getString("Name"), "spud");
}

TEST(PrefsAcrossLaunches, AFileAnotherCopyHoldsIsNotMovedAsideAndKeepsTheProgress) {
  ScratchDir dir;
  QuietLog log;
  {
    SqlitePrefs p(dir.path(), log);
    p.setInt("Coins", 1500);
    p.save();
  }
  const auto file = dir / SqlitePrefs::kFileName;
  const auto before = readBytes(file);

  // Another running copy holds the file locked, as when the game is started twice.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT 1 FROM prefs",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  {
    SqlitePrefs locked(dir.path(), log);
    EXPECT_FALSE(locked.movedAside());
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Nothing was moved or replaced: the file is the one the player had.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().string().find(".broken"), std::string::npos) << entry.path();
  EXPECT_EQ(readBytes(file), before);
  SqlitePrefs next(dir.path(), log);
  EXPECT_FALSE(next.movedAside());
  EXPECT_EQ(next.getInt("Coins"), 1500);
}
