// An entry the progress store cannot read costs the player nothing for good: its stored text is
// kept before the first write over it, and a float that is no number reads as missing.
#include <gtest/gtest.h>

#include "persistence/fixed_settings.h"
#include "persistence/progress_store.h"
#include "platform/services/prefs.h"
#include "platform/services/sqlite_prefs.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

using namespace persistence;
using persistence_test::testSettings;
using platform::MemoryPrefs;
using testing_support::QuietLog;

namespace {

// Checks that the first write over an unreadable entry copies its stored text to a second entry,
// named by a prefix and the hashed name, before the new value goes in. The cases place damage
// directly in the preferences, write through the store, then look at both entries and at the log,
// where this helper counts the lines holding a fragment. One test repeats the damage and reopens a
// database to show that the copies last, and another shows that readable entries leave no copy.
int linesWith(const platform::Log& log, std::string_view fragment) {
  int n = 0;
  for (const auto& line : log.lines()) n += line.find(fragment) != std::string::npos;
  return n;
}

}  // namespace

TEST(UnreadableEntries, AreKeptAsTheyWereBeforeTheFirstWriteOverThem) {
  // Uses the same settings and device as the stores below, so its texts decrypt there and fail
  // only as numbers.
  const EntryCodec codec(testSettings(), "d");
  struct Case {
    const char* what;
    const char* key;
    std::string stored;
    bool isFloat;
  };
  const Case cases[] = {
      {"not Base64", "Coins", "not*base64!!", false},
      {"cipher text that does not decrypt", "Coins", "+R6KPdWulatuA07E1j2RdA==", false},
      {"an int that is no number", "Coins", codec.encrypt("12abc"), false},
      {"a float that is not a number", "HighScore", codec.encrypt("nan"), true},
      {"an infinite float", "HighScore", codec.encrypt("inf"), true},
      {"a negative infinite float", "HighScore", codec.encrypt("-infinity"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPrefs prefs;
    QuietLog log;
    ProgressStore store(prefs, log, "d", testSettings());
    const std::string name = store.codec().entryName(c.key);
    prefs.setString(name, c.stored);
    // The two branches mix float and int, so the lambda returns a float; -1 and 7 are exact in
    // both types.
    auto read = [&] { return c.isFloat ? store.getFloat(c.key, -1) : store.getInt(c.key, -1); };
    auto write = [&] { c.isFloat ? store.setFloat(c.key, 7) : store.setInt(c.key, 7); };
    EXPECT_EQ(read(), -1);

    write();
    const std::string kept = std::string(ProgressStore::kUnreadablePrefix) + name;
    EXPECT_EQ(prefs.getString(kept, "(nothing kept)"), c.stored);
    EXPECT_EQ(linesWith(log, "is kept as it was under \"" + kept + "\""), 1);
    // One line comes from the failed read and one from keeping the text; both name the key.
    EXPECT_EQ(linesWith(log, std::string("\"") + c.key + "\""), 2) << "read once, kept once";

    // Now readable: later writes keep nothing more.
    write();
    EXPECT_EQ(read(), 7);
    // The live entry and the single kept copy.
    EXPECT_EQ(prefs.table().entries().size(), 2u);
    EXPECT_EQ(log.lines().size(), 2u);
  }
}

TEST(UnreadableEntries, EachDamageIsKeptAndReachesTheFileWithTheFramesWrite) {
  testing_support::ScratchDir dir;
  QuietLog log;
  std::string name;
  {
    platform::SqlitePrefs prefs(dir.path(), log);
    ProgressStore store(prefs, log, "d", testSettings());
    name = store.codec().entryName("Coins");
    // The same entry is damaged twice within one store's life, so the store may not assume that an
    // entry it has written stays readable. The first text lands under the prefixed name; the
    // second finds that name taken and gets the suffix ".2".
    for (const char* damage : {"first damage", "second damage"}) {
      prefs.setString(name, damage);
      // There is no read before this write, so keeping the old text does not depend on an earlier
      // failed read.
      store.setInt("Coins", 1);
      prefs.commitFrame();
    }
  }
  // Opened after the first database object has gone out of scope, so what it returns came from the
  // file.
  platform::SqlitePrefs again(dir.path(), log);
  const std::string kept = std::string(ProgressStore::kUnreadablePrefix) + name;
  EXPECT_EQ(again.getString(kept), "first damage");
  EXPECT_EQ(again.getString(kept + ".2"), "second damage");
  EXPECT_EQ(ProgressStore(again, log, "d", testSettings()).getInt("Coins"), 1);
}

TEST(UnreadableEntries, AReadableEntryOfAnotherKindIsNotKeptTwice) {
  MemoryPrefs prefs;
  QuietLog log;
  ProgressStore store(prefs, log, "d", testSettings());
  store.setFloat("HighScore", 12.5f);
  // "Friday" is no number but is sound as text. Writing over it must not count it as unreadable,
  // so no copy and no log line may appear.
  store.setString("LastGiftDateTime", "Friday");
  store.setFloat("HighScore", 13.5f);
  store.setString("LastGiftDateTime", "Saturday");
  EXPECT_EQ(prefs.table().entries().size(), 2u);
  EXPECT_TRUE(log.lines().empty());
}
