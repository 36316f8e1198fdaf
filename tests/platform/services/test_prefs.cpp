// The preference stores: typed entries, frame commits, damaged files and crashes.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "platform/services/prefs.h"
#include "platform/services/sqlite_prefs.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

using namespace platform;
using testing_support::QuietLog;
using testing_support::readBytes;
using testing_support::ScratchDir;
using testing_support::writeText;

namespace {

// Both stores must behave alike towards the game.
class PrefsContract : public ::testing::TestWithParam<const char*> {
 protected:
  // The test parameter picks the store: "memory" gives MemoryPrefs, any other value the SQLite
  // store in a scratch folder of its own.
  void SetUp() override {
    log_.setEcho(false);
    if (std::string(GetParam()) == "memory")
      store_ = std::make_unique<MemoryPrefs>();
    else
      store_ = std::make_unique<SqlitePrefs>(dir_.path(), log_);
  }
  ScratchDir dir_;
  Log log_;
  // Declared last so that the store is destroyed first, while its log and its folder still exist.
  std::unique_ptr<PrefsStore> store_;
};

}  // namespace

TEST_P(PrefsContract, MissingEntriesGiveTheCallersDefault) {
  PrefsStore& p = *store_;
  EXPECT_FALSE(p.hasKey("Coins"));
  EXPECT_EQ(p.getInt("Coins"), 0);
  EXPECT_EQ(p.getInt("Coins", 7), 7);
  EXPECT_EQ(p.getFloat("x", 1.5f), 1.5f);
  EXPECT_EQ(p.getString("t", "none"), "none");
  EXPECT_EQ(p.getString("t"), "");
}

TEST_P(PrefsContract, EntriesKeepTheirTypeAndAWriteReplacesIt) {
  PrefsStore& p = *store_;
  p.setInt("n", -42);
  p.setFloat("f", 0.1f);
  // The bytes c3 bc are one letter, u with two dots, in UTF-8. The text must come back byte for
  // byte, not converted.
  p.setString("s", "T\xc3\xbcr");
  EXPECT_EQ(p.getInt("n"), -42);
  // An exact comparison on purpose: the float must come back as the same value, not one rounded on
  // its way through the store.
  EXPECT_EQ(p.getFloat("f"), 0.1f);
  EXPECT_EQ(p.getString("s"), "T\xc3\xbcr");
  // Read as another type: the default, as if missing, though the key exists.
  EXPECT_EQ(p.getString("n", "d"), "d");
  EXPECT_EQ(p.getInt("f", 3), 3);
  EXPECT_EQ(p.getFloat("s", 2.0f), 2.0f);
  EXPECT_TRUE(p.hasKey("n"));

  // The new text takes the place of the int under the same key. If entries were kept apart by
  // type, the int -42 would still be found here.
  p.setString("n", "now text");
  EXPECT_EQ(p.getInt("n", 9), 9);
  EXPECT_EQ(p.getString("n"), "now text");
}

TEST_P(PrefsContract, DeleteOneAndDeleteAll) {
  PrefsStore& p = *store_;
  p.setInt("a", 1);
  p.setInt("b", 2);
  p.deleteKey("a");
  // Deleting a key that does not exist is allowed and leaves the other entries alone.
  p.deleteKey("never there");
  EXPECT_FALSE(p.hasKey("a"));
  EXPECT_EQ(p.getInt("b"), 2);
  p.deleteAll();
  EXPECT_FALSE(p.hasKey("b"));
  // The delete covers only what was there before it; a later write must be kept.
  p.setInt("c", 3);
  EXPECT_EQ(p.getInt("c"), 3);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsContract, ::testing::Values("memory", "sqlite"));

// ---- SQLite file -----------------------------------------------------------------------------

TEST(SqlitePrefs, CommittedEntriesSurviveAReopenWithTheirTypes) {
  ScratchDir dir;
  QuietLog log;
  {
    SqlitePrefs p(dir.path(), log);
    ASSERT_TRUE(p.persistent());
    // The largest 32-bit int, which shows that the file loses nothing at the upper end.
    p.setInt("i", 2147483647);
    p.setFloat("f", 123.456f);
    // The explicit length 3 keeps the zero byte and the b behind it; built from the plain literal,
    // the string would end after "a".
    p.setString("s", std::string("a\0b", 3));
    p.setString("gone", "x");
    // Puts "gone" into the file first. The delete that follows then has to remove a stored row,
    // not merely drop a waiting write.
    p.commitFrame();
    p.deleteKey("gone");
    p.save();
  }
  SqlitePrefs again(dir.path(), log);
  EXPECT_EQ(again.getInt("i"), 2147483647);
  EXPECT_EQ(again.getFloat("f"), 123.456f);
  EXPECT_EQ(again.getString("s"), std::string("a\0b", 3));
  EXPECT_FALSE(again.hasKey("gone"));
  EXPECT_EQ(again.getString("i", "not text"), "not text");
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
  EXPECT_FALSE(again.movedAside());
}

TEST(SqlitePrefs, WritesReachTheFileOnlyAtTheFrameEndOrOnSave) {
  ScratchDir dir;
  QuietLog log;
  SqlitePrefs writer(dir.path(), log);
  // Opens a second store on the same folder for each call, so it sees what the file holds and not
  // what the writer keeps in memory. The answer -1 means that no int is stored.
  auto storedCoins = [&] { return SqlitePrefs(dir.path(), log).getInt("Coins", -1); };

  writer.setInt("Coins", 10);
  EXPECT_TRUE(writer.hasPending());
  EXPECT_EQ(storedCoins(), -1);
  writer.commitFrame();
  EXPECT_FALSE(writer.hasPending());
  EXPECT_EQ(storedCoins(), 10);

  writer.setInt("Coins", 20);
  writer.save();
  EXPECT_EQ(storedCoins(), 20);

  // Both steps fall into one frame and must be applied in this order: done the other way round,
  // the delete would take "Other" with it.
  writer.deleteAll();
  writer.setInt("Other", 1);
  writer.commitFrame();
  EXPECT_EQ(storedCoins(), -1);
  EXPECT_EQ(SqlitePrefs(dir.path(), log).getInt("Other"), 1);
}

namespace {

// One way to spoil the preference file: a name for the failure trace, and a function that puts the
// damage at the given path before a store opens it.
struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
};

void makeDatabase(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  // Closed here so that the store under test finds a complete file that no connection holds.
  sqlite3_close(db);
}

}  // namespace

TEST(SqlitePrefs, AnUnusableFileIsMovedAsideAndAFreshStoreStarts) {
  const Damage cases[] = {
      {"not a database", [](const auto& f) { writeText(f, std::string(4096, 'x')); }},
      {"truncated database",
       [](const auto& f) {
         makeDatabase(f,
                      "PRAGMA page_size=512; CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT,"
                      " value); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n"
                      " WHERE i<500) INSERT INTO prefs SELECT 'k'||i, 'int', i FROM n;");
         // Cuts the file to 2048 bytes, four pages of 512. The header is still that of a database,
         // but most pages with the 500 rows are gone.
         std::filesystem::resize_file(f, 2048);
       }},
      {"another program's database",
       [](const auto& f) { makeDatabase(f, "CREATE TABLE prefs (name TEXT, data BLOB);"); }},
      {"a folder in its place", [](const auto& f) { std::filesystem::create_directory(f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    QuietLog log;
    const auto file = dir / "prefs.sqlite3";
    c.make(file);
    // Noted before the store opens, since afterwards a fresh file stands at this path. A folder
    // has no bytes to compare, so that case skips the comparison.
    const bool wasFile = std::filesystem::is_regular_file(file);
    const auto before = wasFile ? readBytes(file) : std::vector<std::uint8_t>{};

    SqlitePrefs p(dir.path(), log);
    // An ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(p.movedAside());
    EXPECT_TRUE(p.persistent());
    EXPECT_TRUE(log.contains("moved to " + p.movedAside()->string()));
    EXPECT_EQ(log.lines().size(), 1u);
    // The old bytes are kept as they were, beside the new file.
    if (wasFile) {
      EXPECT_EQ(readBytes(*p.movedAside()), before);
    }
    EXPECT_EQ(p.movedAside()->parent_path(), dir.path());

    p.setInt("Coins", 5);
    p.save();
    EXPECT_EQ(SqlitePrefs(dir.path(), log).getInt("Coins"), 5);
  }
}

TEST(SqlitePrefs, ASecondDamagedFileInTheSameSecondDoesNotReplaceTheFirst) {
  ScratchDir dir;
  QuietLog log;
  writeText(dir / "prefs.sqlite3", "first garbage, long enough to be read as a header.......");
  // The temporary store closes at the end of this statement and leaves a fresh database behind,
  // which the next writeText replaces with garbage again.
  const auto first = SqlitePrefs(dir.path(), log).movedAside();
  writeText(dir / "prefs.sqlite3", "second garbage, long enough to be read as a header......");
  const auto second = SqlitePrefs(dir.path(), log).movedAside();
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  // Each text is 56 bytes long and even an empty SQLite page is larger, so this size shows that
  // the garbage itself was kept under both names.
  EXPECT_EQ(readBytes(*first).size(), 56u);
  EXPECT_EQ(readBytes(*second).size(), 56u);
}

TEST(SqlitePrefs, NoWritableFolderMeansMemoryOnlyNotACrash) {
  ScratchDir dir;
  QuietLog log;
  writeText(dir / "blocker", "a file where the data folder should be");
  // A folder cannot be created below a regular file, whatever rights the process has, so this
  // fails for a privileged user too.
  SqlitePrefs p(dir / "blocker" / "spudrun", log);
  EXPECT_FALSE(p.persistent());
  EXPECT_TRUE(log.contains("in memory"));
  p.setInt("Coins", 3);
  p.commitFrame();
  p.save();
  EXPECT_EQ(p.getInt("Coins"), 3);
}

// A purchase writes two entries in one frame; a crash in between must leave neither.
TEST(SqlitePrefs, ACrashBetweenTwoWritesOfAFrameLosesBothNotOne) {
  for (bool crashBeforeCommit : {true, false}) {
    SCOPED_TRACE(crashBeforeCommit ? "killed between the writes" : "killed after the frame end");
    // The inner block closes the seeding store before the fork, since an SQLite connection must
    // not be carried into a child process.
    ScratchDir dir;
    {
      QuietLog log;
      SqlitePrefs seed(dir.path(), log);
      seed.setInt("Coins", 1000);
      seed.save();
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Log log;
      log.setEcho(false);
      SqlitePrefs p(dir.path(), log);
      p.setInt("Coins", 400);  // paid ...
      if (!crashBeforeCommit) {
        p.setInt("Character2", 1);
        p.commitFrame();
      }
      const char byte = 1;
      // _exit ends the child without running destructors or the rest of the test program. With no
      // byte sent, the parent sees that the writes were not reported.
      if (write(ready[1], &byte, 1) != 1) _exit(3);
      pause();  // ... and killed here, before the character is stored (or after the frame)
      p.setInt("Character2", 1);
      p.commitFrame();
      _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early ends the pipe. The
    // read then returns 0 at once instead of the poll lasting the full 30 seconds.
    close(ready[1]);
    // The child signals once its writes are made; a child stuck before that is killed all the same.
    pollfd readyPoll{ready[0], POLLIN, 0};
    char byte = 0;
    const bool signalled = poll(&readyPoll, 1, 30000) == 1 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    // SIGKILL cannot be caught, so the child's store is never destroyed. An orderly close would
    // get the chance to write the half-finished frame.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, and its file locks with it, before the file is opened
    // again.
    waitpid(child, &status, 0);
    ASSERT_TRUE(signalled) << "the child did not make its writes within 30 s";
    ASSERT_TRUE(WIFSIGNALED(status));

    QuietLog log;
    SqlitePrefs after(dir.path(), log);
    EXPECT_FALSE(after.movedAside());
    // Killed early, the file still has the seeded 1000 coins and no character. Killed after the
    // commit, it has 400 coins and the character; 400 without the character would be half a
    // purchase.
    if (crashBeforeCommit) {
      EXPECT_EQ(after.getInt("Coins"), 1000);
      EXPECT_FALSE(after.hasKey("Character2"));
    } else {
      EXPECT_EQ(after.getInt("Coins"), 400);
      EXPECT_EQ(after.getInt("Character2"), 1);
    }
  }
}

TEST(MemoryPrefs, CountsSavesAndOnlyFramesThatWrote) {
  MemoryPrefs p;
  p.commitFrame();
  p.setInt("a", 1);
  p.setInt("b", 1);
  p.commitFrame();
  p.commitFrame();
  p.save();
  // Three frames ended but only the second had writes, so one commit is counted. The two entries
  // of that frame count once together.
  EXPECT_EQ(p.commits(), 1);
  EXPECT_EQ(p.saves(), 1);
}
