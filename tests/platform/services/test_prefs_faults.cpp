// The preference store on a bad day: a full disk, read-only or unreadable files and folders, a
// file held by another program, and files that are not ours. Each fault is made for real.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <memory>

#include "platform/services/sqlite_prefs.h"
#include "support/file_faults.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

using namespace platform;
using testing_support::FileSizeLimit;
using testing_support::HeldWriteLock;
using testing_support::LockWaitCounter;
using testing_support::ModeFor;
using testing_support::ModesBind;
using testing_support::QuietLog;
using testing_support::readBytes;
using testing_support::ScratchDir;
using Mode = SqlitePrefs::Mode;
namespace fs = std::filesystem;

namespace {

// A cleanly closed store of 100 coins.
fs::path seed(const ScratchDir& dir) {
  // Neither write is committed by hand: destroying the store at the end of this function puts them
  // into the file. The returned path is a copy, so it stays valid afterwards.
  QuietLog log;
  SqlitePrefs p(dir.path(), log);
  p.setInt("Coins", 100);
  p.setString("Name", "spud");
  return p.path();
}

// A store whose write failed tries again after some number of frames, so ending frames is how the
// tests let time pass.
void frames(SqlitePrefs& p, int n) {
  for (int i = 0; i < n; ++i) p.commitFrame();
}

// Enough frames for the slowest retry to come round.
constexpr int kRetryFrames = SqlitePrefs::kMostFramesBetweenTries + 1;

// Counts matching lines, not matches: a line that holds the fragment twice adds one.
int linesWith(const Log& log, std::string_view fragment) {
  int n = 0;
  for (const auto& line : log.lines()) n += line.find(fragment) != std::string::npos;
  return n;
}

bool anythingMovedAside(const ScratchDir& dir) {
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().find("broken") != std::string::npos) return true;
  return false;
}

// A fault the store lives through: made before or after it opens, then repaired.
struct PassingFault {
  const char* name;
  bool atLaunch;
  bool madeWithModes;
  // Returns an object that keeps the fault in force for as long as it lives. The shared_ptr<void>
  // lets each case use its own type and still run the right destructor.
  std::function<std::shared_ptr<void>(const ScratchDir&, const fs::path& file)> make;
};

// Shows what the file holds, keeps the writes, tells the player once, and saves them all once the
// fault is gone; the file is never moved aside.
void livesThrough(const PassingFault& fault) {
  SCOPED_TRACE(fault.name);
  ScratchDir dir;
  const fs::path file = seed(dir);
  QuietLog log;
  std::shared_ptr<void> made;
  // The fault is made either here, before the store opens, or just after the store has opened, so
  // both ways of meeting it take the same checks.
  if (fault.atLaunch) made = fault.make(dir, file);
  {
    SqlitePrefs p(dir.path(), log);
    if (!fault.atLaunch) made = fault.make(dir, file);
    EXPECT_EQ(p.getInt("Coins"), 100);
    EXPECT_EQ(p.getString("Name"), "spud");
    p.setInt("Coins", 113);
    // Read while the fault is in force and before any frame ends, so the comparison shows whether
    // the failed attempts touched the file.
    const auto bytes = readBytes(file);
    frames(p, 10);
    EXPECT_TRUE(p.hasPending());
    EXPECT_FALSE(p.canSave());
    EXPECT_EQ(readBytes(file), bytes) << "the file is left as it was";
    // A newer value for a key that is already waiting. After the repair the file must hold 120,
    // not the 113 of the earlier attempts.
    p.setInt("Coins", 120);

    // Drops the only reference to the fault object, which ends the fault. The frames that follow
    // give the store time to try again.
    made.reset();
    frames(p, kRetryFrames);
    EXPECT_FALSE(p.hasPending());
    EXPECT_TRUE(p.canSave());
    EXPECT_EQ(p.mode(), Mode::Writing);
  }
  EXPECT_FALSE(anythingMovedAside(dir));
  // The store above is closed by now, so this fresh one reads 120 from the file. It shares the
  // log, so a complaint from it would raise the line count checked next.
  EXPECT_EQ(SqlitePrefs(dir.path(), log).getInt("Coins"), 120);
  EXPECT_EQ(linesWith(log, "prefs: "), 2) << "one line for the fault, one for the recovery";
  EXPECT_EQ(linesWith(log, "again"), 1);
}

}  // namespace

TEST(PrefsFaults, AFullDiskKeepsTheFileAndSavesOnceThereIsRoom) {
  // The full disk is imitated by a limit on file size, once before the store opens and once after
  // it has read its entries.
  const PassingFault cases[] = {
      {"full at launch", true, false,
       [](const auto&, const auto&) { return std::make_shared<FileSizeLimit>(1); }},
      {"full while playing", false, false,
       [](const auto&, const auto&) { return std::make_shared<FileSizeLimit>(1); }},
  };
  for (const auto& c : cases) livesThrough(c);
}

TEST(PrefsFaults, AReadOnlyFileOrFolderIsShownAndWrittenOnceItCanBe) {
  ModesBind modes;
  ScratchDir probe;
  // A privileged process may write whatever the mode bits say. The fault would then not exist and
  // the test would prove nothing, so it is skipped.
  if (!ModesBind::hold(probe.path()))
    GTEST_SKIP() << "file modes do not bind this process, so a read-only file cannot be made";
  const PassingFault cases[] = {
      {"read-only file", true, true,
       [](const auto&, const fs::path& file) {
         return std::make_shared<ModeFor>(file, fs::perms::owner_read);
       }},
      {"read-only folder", true, true,
       [](const ScratchDir& dir, const auto&) {
         // Without write permission on the folder the file can still be read, but SQLite cannot
         // create its journal beside it, so a commit fails although the file's own mode allows
         // writing.
         return std::make_shared<ModeFor>(dir.path(),
                                          fs::perms::owner_read | fs::perms::owner_exec);
       }},
  };
  for (const auto& c : cases) livesThrough(c);
}

TEST(PrefsFaults, AnUnreadableFileIsLeftAloneAndThisLaunchLivesInMemory) {
  ModesBind modes;
  ScratchDir dir;
  if (!ModesBind::hold(dir.path()))
    GTEST_SKIP() << "file modes do not bind this process, so an unreadable file cannot be made";
  const fs::path file = seed(dir);
  const auto bytes = readBytes(file);
  QuietLog log;
  {
    ModeFor unreadable(file, fs::perms::none);
    SqlitePrefs p(dir.path(), log);
    EXPECT_EQ(p.mode(), Mode::Memory);
    EXPECT_FALSE(p.canSave());
    EXPECT_FALSE(p.movedAside());
    // The stored 100 cannot be seen, so the caller's default comes back; the store does not
    // pretend to know the entry.
    EXPECT_EQ(p.getInt("Coins", -1), -1);
    p.setInt("Coins", 5);
    EXPECT_EQ(p.getInt("Coins"), 5);
    // Written now, values this launch made from nothing would replace the player's.
    unreadable.restore();
    // The file can be read again by now, yet neither these frames nor the save may write. The
    // entries stay pending for the whole launch.
    frames(p, kRetryFrames);
    p.save();
    EXPECT_TRUE(p.hasPending());
  }
  // Compared after the store is closed, so this also covers a write made on closing.
  EXPECT_EQ(readBytes(file), bytes);
  EXPECT_FALSE(anythingMovedAside(dir));
  EXPECT_EQ(linesWith(log, "cannot be read"), 1);
  EXPECT_EQ(linesWith(log, "could not be written"), 1);
  EXPECT_EQ(SqlitePrefs(dir.path(), log).getInt("Coins"), 100);
}

// Another program's transaction: the frame goes on at once, the writes wait in order, merged,
// and go in the first frame after it ends.
TEST(PrefsFaults, AHeldFileNeverStallsAFrameAndLosesNothing) {
  LockWaitCounter waits;
  ScratchDir dir;
  const fs::path file = seed(dir);
  QuietLog log;
  SqlitePrefs p(dir.path(), log);
  // Taken after the store has opened, so the lock is met by the commits and not by the opening.
  HeldWriteLock other(file);
  ASSERT_TRUE(other.held());

  p.setInt("Coins", 101);
  p.commitFrame();
  // From here on the waiting writes begin with a delete-all. It must stay ahead of the later
  // writes when they are merged, or it would remove them or be lost itself.
  p.deleteAll();
  p.setInt("Coins", 102);
  p.commitFrame();
  p.setInt("Coins", 113);
  p.setFloat("HighScore", 6.5f);
  // Set and deleted within one frame, so nothing of this key may reach the file.
  p.deleteKey("HighScore");
  p.setInt("Potatos", 1);
  // Two frames have already ended above, so the count goes on at 3. The loop stops one short of
  // kBusyFramesBeforeNotice, and the commit after it is the one that reaches the limit.
  for (int frame = 3; frame < SqlitePrefs::kBusyFramesBeforeNotice; ++frame) {
    p.commitFrame();
    ASSERT_TRUE(p.canSave()) << "told after " << frame << " frames";
  }
  p.commitFrame();
  EXPECT_FALSE(p.canSave()) << "a lock that lasts is told";
  // An explicit save does not wait for the lock either: it returns with the writes still pending.
  p.save();
  EXPECT_TRUE(p.hasPending());
  EXPECT_EQ(waits.count(), 0) << "a frame waited for the lock";

  other.release();
  // One frame is enough here, unlike the kRetryFrames used for the other faults: a file that was
  // merely busy is tried again at the next frame end.
  p.commitFrame();
  EXPECT_FALSE(p.hasPending());
  EXPECT_TRUE(p.canSave());
  SqlitePrefs after(dir.path(), log);
  // Of 101, 102 and 113 only the last may remain, because writes to one key are merged with the
  // newest winning.
  EXPECT_EQ(after.getInt("Coins"), 113);
  EXPECT_EQ(after.getInt("Potatos"), 1);
  EXPECT_FALSE(after.hasKey("HighScore"));
  EXPECT_FALSE(after.hasKey("Name")) << "the delete-all of the first frames is kept";
}

namespace {

void makeDatabase(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

const std::string kColumns =
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')),"
    " value NOT NULL";
// Built from kColumns when the program starts, so it must stay below it. Sharing the column text
// lets a foreign case differ from the accepted table in one point only.
const std::string kOurs = "CREATE TABLE prefs (" + kColumns + ") WITHOUT ROWID;";

}  // namespace

// Only the one table exactly as the schema gives it is ours; anything else belongs to someone
// else and is moved aside, never written into.
TEST(PrefsFaults, TheSchemaIsCheckedExactly) {
  struct Case {
    const char* name;
    std::string sql;
    bool ours;
  };
  // The accepted cases differ from the schema in spacing, or by the statistics table that ANALYZE
  // adds, which belongs to SQLite itself. Each refused case departs in one way, such as an added
  // column, a trigger, a second table or row ids.
  const Case cases[] = {
      {"an empty database", "", true},
      {"laid out as the schema page writes it",
       "CREATE TABLE prefs (\n  key   TEXT PRIMARY KEY NOT NULL,\n  type  TEXT NOT NULL CHECK "
       "(type IN ('int', 'float', 'text')),\n  value NOT NULL\n) WITHOUT ROWID;",
       true},
      {"ours, analysed", kOurs + "ANALYZE;", true},
      {"an extra NOT NULL column",
       "CREATE TABLE prefs (" + kColumns + ", owner TEXT NOT NULL) WITHOUT ROWID;", false},
      {"another program's table and no prefs", "CREATE TABLE notes (id INTEGER, body TEXT);",
       false},
      {"ours beside another table", kOurs + "CREATE TABLE notes (body TEXT);", false},
      {"ours with a trigger", kOurs + "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN SELECT 1; END;",
       false},
      {"the same columns with row ids", "CREATE TABLE prefs (" + kColumns + ");", false},
      {"no type check",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL,"
       " value NOT NULL) WITHOUT ROWID;",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    // A file of zero bytes counts as an empty database for SQLite, so it is written directly, with
    // no table to make.
    if (c.sql.empty())
      testing_support::writeText(file, "");
    else
      makeDatabase(file, c.sql);
    const auto before = readBytes(file);
    QuietLog log;
    std::optional<fs::path> moved;
    {
      SqlitePrefs p(dir.path(), log);
      // Copied out because the moved file is compared after the store is closed.
      moved = p.movedAside();
      EXPECT_EQ(moved.has_value(), !c.ours);
      EXPECT_TRUE(p.persistent());
      // A real write shows that the table now in place takes entries. With the extra NOT NULL
      // column left in use, each insert that names only key, type and value would fail.
      p.setInt("Coins", 5);
      p.save();
      EXPECT_FALSE(p.hasPending()) << "every commit fails";
    }
    EXPECT_EQ(SqlitePrefs(dir.path(), log).getInt("Coins"), 5);
    if (c.ours) {
      EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    } else if (moved) {
      EXPECT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.contains("moved to " + moved->string()));
      EXPECT_EQ(readBytes(*moved), before);
    }
  }
}

TEST(PrefsFaults, TheDamageMessageIsOneLine) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.sqlite3";
  // Many rows on small pages, then one leaf page's cell offsets broken: the integrity check
  // answers with a report of several lines.
  makeDatabase(file, "PRAGMA page_size=512;" + kOurs +
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE"
                         " i<500) INSERT INTO prefs SELECT 'k'||i, 'int', i FROM n;");
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Pages count from 1, so 512 * 5 = 2560 is where page 6 starts. Its header takes 8 bytes and
    // two-byte cell offsets follow, so the four bytes at 2568 turn two offsets into 65535, far
    // beyond a 512-byte page.
    f.seekp(512 * 5 + 8);
    f.write("\xff\xff\xff\xff", 4);
  }
  QuietLog log;
  SqlitePrefs p(dir.path(), log);
  ASSERT_TRUE(p.movedAside());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines().front().find('\n'), std::string::npos) << log.lines().front();
  // The single line must still carry wording from the integrity report, so shortening it to a bare
  // notice would fail here.
  EXPECT_NE(log.lines().front().find("out of range"), std::string::npos) << log.lines().front();
}
