// The leaderboard's table in the preference file: it outlives the launch in its order, it is
// committed in one transaction with the frame's entries, older files gain it, and rows that do
// not fit are left out.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/services/sqlite_prefs.h"
#include "support/file_faults.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

using namespace platform;
using testing_support::FileSizeLimit;
using testing_support::QuietLog;

namespace platform {
void PrintTo(const LeaderRow& r, std::ostream* os) {
  *os << "{" << r.score << ", " << r.coins << ", " << r.world << ", " << r.date << "}";
}
}  // namespace platform

using testing_support::ScratchDir;

namespace {

const std::vector<LeaderRow> kRows = {
    {321.5f, 40, "SnowWorld", "2024-03-09"},
    {120.25f, 7, "NigthWorld", "2024-03-08"},
    {12, 0, "Wörld", "2024-01-05"},
};

// A second connection to the file, as another program or the test sees it.
struct Peek {
  explicit Peek(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  }
  ~Peek() { sqlite3_close(db); }
  int count(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      n = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return n;
  }
  std::string text(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string out = "(no row)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
  }
  void exec(const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  sqlite3* db = nullptr;
};

}  // namespace

TEST(PrefsLeaders, TheBoardSurvivesARestartInItsOrder) {
  ScratchDir dir;
  QuietLog log;
  {
    SqlitePrefs p(dir.path(), log);
    EXPECT_TRUE(p.leaders().empty());
    p.setLeaders(kRows);
    EXPECT_TRUE(p.hasPending());
    p.commitFrame();
    EXPECT_FALSE(p.hasPending());
  }
  SqlitePrefs again(dir.path(), log);
  EXPECT_EQ(again.leaders(), kRows);
  Peek peek(dir / SqlitePrefs::kFileName);
  EXPECT_EQ(peek.count("SELECT count(*) FROM leaders WHERE place BETWEEN 1 AND 3"), 3);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();

  // A shorter board replaces the whole table.
  again.setLeaders({kRows[2]});
  again.commitFrame();
  EXPECT_EQ(peek.count("SELECT count(*) FROM leaders"), 1);
}

// A run's row and its coins and best score land together or not at all: a write of either kind
// that fails keeps both out of the file, and both go in with the next commit.
TEST(PrefsLeaders, TheBoardAndTheFramesEntriesAreOneTransaction) {
  for (const char* refused : {"leaders", "prefs"}) {
    SCOPED_TRACE(std::string("the file refuses writes to ") + refused);
    ScratchDir dir;
    QuietLog log;
    SqlitePrefs p(dir.path(), log);
    p.setInt("Coins", 1000);
    p.save();
    Peek peek(dir / SqlitePrefs::kFileName);
    peek.exec(std::string("CREATE TRIGGER refuse BEFORE INSERT ON ") + refused +
              " BEGIN SELECT RAISE(ABORT, 'refused'); END");

    p.setInt("Coins", 1400);
    p.setFloat("HighScore", 321.5f);
    p.setLeaders(kRows);
    p.commitFrame();
    EXPECT_TRUE(p.hasPending());
    EXPECT_EQ(peek.count("SELECT value FROM prefs WHERE key = 'Coins'"), 1000);
    EXPECT_EQ(peek.count("SELECT count(*) FROM prefs WHERE key = 'HighScore'"), 0);
    EXPECT_EQ(peek.count("SELECT count(*) FROM leaders"), 0);

    // The store tries again after a pause; a save does at once.
    peek.exec("DROP TRIGGER refuse");
    p.save();
    EXPECT_FALSE(p.hasPending());
    EXPECT_EQ(peek.count("SELECT value FROM prefs WHERE key = 'Coins'"), 1400);
    EXPECT_EQ(peek.count("SELECT count(*) FROM leaders"), 3);
  }
}

TEST(PrefsLeaders, AFileFromBeforeTheBoardKeepsItsProgressAndGainsTheTable) {
  ScratchDir dir;
  QuietLog log;
  {
    Peek old(dir / SqlitePrefs::kFileName);
    old.exec(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
        "('int', 'float', 'text')), value NOT NULL) WITHOUT ROWID");
    old.exec("INSERT INTO prefs VALUES ('Coins', 'int', 250)");
  }
  {
    SqlitePrefs p(dir.path(), log);
    EXPECT_FALSE(p.movedAside());
    EXPECT_EQ(p.getInt("Coins"), 250);
    EXPECT_TRUE(p.leaders().empty());
    p.setLeaders(kRows);
  }
  SqlitePrefs again(dir.path(), log);
  EXPECT_EQ(again.leaders(), kRows);
  EXPECT_EQ(again.getInt("Coins"), 250);
}

TEST(PrefsLeaders, RowsThatDoNotFitTheirColumnsAreLeftOutWithOneLine) {
  ScratchDir dir;
  QuietLog log;
  {
    SqlitePrefs p(dir.path(), log);
    p.setLeaders(kRows);
    p.save();
  }
  {
    Peek peek(dir / SqlitePrefs::kFileName);
    peek.exec("INSERT INTO leaders VALUES (4, 'lots', 1, 'FarmWorld', '2024-01-01')");
    peek.exec("INSERT INTO leaders VALUES (5, 10, 'many', 'FarmWorld', '2024-01-01')");
    peek.exec("INSERT INTO leaders VALUES (6, 10, 99999999999, 'FarmWorld', '2024-01-01')");
    peek.exec("INSERT INTO leaders VALUES (7, 10, 1, X'00ff', '2024-01-01')");
  }
  SqlitePrefs again(dir.path(), log);
  EXPECT_FALSE(again.movedAside());
  EXPECT_EQ(again.leaders(), kRows);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("4 leaderboard rows"), std::string::npos) << log.lines()[0];
}

// The board holds nothing a run cannot earn again: one of another shape beside our entries is
// made anew, with one line, and every entry stays as it was.
TEST(PrefsLeaders, AMisshapenBoardIsMadeAnewAndTheEntriesAreKept) {
  const std::string columns =
      "place INTEGER PRIMARY KEY NOT NULL, score REAL NOT NULL, coins INTEGER NOT NULL,"
      " world TEXT NOT NULL, date TEXT NOT NULL";
  struct Case {
    const char* name;
    std::string sql;  // run on the file of a cleanly closed store
    const char* why;  // what the log line names
  };
  const Case cases[] = {
      {"an added index", "CREATE INDEX by_score ON leaders (score)", "the index by_score"},
      {"a trigger that would empty the entries",
       "CREATE TRIGGER wipe AFTER DELETE ON leaders BEGIN DELETE FROM prefs; END",
       "the trigger wipe"},
      {"an extra column",
       "DROP TABLE leaders; CREATE TABLE leaders (" + columns + ", player TEXT NOT NULL)",
       "another shape"},
      {"a column without NOT NULL",
       "DROP TABLE leaders; CREATE TABLE leaders (place INTEGER PRIMARY KEY NOT NULL,"
       " score REAL NOT NULL, coins INTEGER NOT NULL, world TEXT NOT NULL, date TEXT)",
       "another shape"},
      {"a view of that name",
       "DROP TABLE leaders; CREATE VIEW leaders AS SELECT 1 AS place, 2.5 AS score, 3 AS coins,"
       " 'FarmWorld' AS world, '2024-01-01' AS date",
       "a view"},
  };
  const std::string entries =
      "SELECT group_concat(key || '=' || type || ':' || value, ';')"
      " FROM (SELECT * FROM prefs ORDER BY key)";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const auto file = dir / SqlitePrefs::kFileName;
    {
      QuietLog quiet;
      SqlitePrefs p(dir.path(), quiet);
      p.setInt("Coins", 1247);
      p.setFloat("HighScore", 321.5f);
      p.setString("LastGiftDateTime", "Friday, January 5, 2024");
      p.setLeaders(kRows);
    }
    std::string before;
    {
      Peek peek(file);
      peek.exec(c.sql);
      before = peek.text(entries);
    }

    QuietLog log;
    {
      SqlitePrefs p(dir.path(), log);
      EXPECT_FALSE(p.movedAside());
      EXPECT_TRUE(p.persistent());
      EXPECT_EQ(p.getInt("Coins"), 1247);
      EXPECT_EQ(p.getFloat("HighScore"), 321.5f);
      EXPECT_EQ(p.getString("LastGiftDateTime"), "Friday, January 5, 2024");
      EXPECT_TRUE(p.leaders().empty());
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find("leaderboard"), std::string::npos) << log.lines()[0];
      EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << log.lines()[0];
      p.setLeaders({kRows[1]});
    }
    {
      Peek peek(file);
      EXPECT_EQ(peek.text(entries), before) << "the entries are left exactly as they were";
      EXPECT_EQ(peek.count("SELECT count(*) FROM sqlite_schema WHERE tbl_name = 'leaders'"), 1);
    }
    SqlitePrefs again(dir.path(), log);
    EXPECT_EQ(again.leaders(), std::vector<LeaderRow>{kRows[1]});
    EXPECT_EQ(log.lines().size(), 1u) << "a board made anew is the game's";
  }
}

// A file that cannot be written at launch still shows its entries; the board is made anew once
// the file can be written, and the writes kept meanwhile go in with it.
TEST(PrefsLeaders, AMisshapenBoardInAFileThatCannotBeWrittenYetHidesNoEntry) {
  ScratchDir dir;
  {
    QuietLog quiet;
    SqlitePrefs p(dir.path(), quiet);
    p.setInt("Coins", 1247);
    p.setLeaders(kRows);
  }
  Peek(dir / SqlitePrefs::kFileName).exec("CREATE INDEX by_score ON leaders (score)");
  QuietLog log;
  {
    FileSizeLimit full(1);
    SqlitePrefs p(dir.path(), log);
    EXPECT_EQ(p.mode(), SqlitePrefs::Mode::Waiting);
    EXPECT_EQ(p.getInt("Coins"), 1247);
    EXPECT_TRUE(p.leaders().empty());
    p.setInt("Coins", 1300);
    p.setLeaders({kRows[0]});
    full.lift();
    for (int i = 0; i <= SqlitePrefs::kMostFramesBetweenTries && p.hasPending(); ++i)
      p.commitFrame();
    EXPECT_FALSE(p.hasPending());
  }
  EXPECT_TRUE(log.contains("the index by_score"));
  SqlitePrefs again(dir.path(), log);
  EXPECT_EQ(again.getInt("Coins"), 1300);
  EXPECT_EQ(again.leaders(), std::vector<LeaderRow>{kRows[0]});
}

// Without our entries beside it the file is someone else's, whatever its board looks like.
TEST(PrefsLeaders, ABoardAloneIsNotOurs) {
  ScratchDir dir;
  QuietLog log;
  {
    Peek other(dir / SqlitePrefs::kFileName);
    other.exec("CREATE TABLE leaders (name TEXT, points INTEGER)");
  }
  SqlitePrefs p(dir.path(), log);
  EXPECT_TRUE(p.movedAside());
  EXPECT_TRUE(p.persistent());
  p.setLeaders(kRows);
  p.commitFrame();
  EXPECT_FALSE(p.hasPending());
}
