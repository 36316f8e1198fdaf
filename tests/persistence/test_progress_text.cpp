// The progress keys as tools see them: the state dump and --set's typed writes.
#include <gtest/gtest.h>

#include "persistence/progress_text.h"
#include "platform/services/prefs.h"
#include "support/quiet_log.h"

using namespace persistence;

namespace {
// Checks the two text-facing helpers: one parses a text by its key's type and writes it, the other
// turns the existing entries into JSON. This bundle gives each case an empty store of its own, so
// a key that exists afterwards was written by that case. The store comes last because it is built
// from the other two members.
struct Store {
  platform::MemoryPrefs prefs;
  testing_support::QuietLog log;
  ProgressStore store{prefs, log, "device-a"};
};
}  // namespace

TEST(ProgressText, SetWritesByTheKeyTablesTypeAndRefusesTheRest) {
  struct Case {
    const char* key;
    const char* text;
    // Whether the write is accepted, and so also whether the entry exists afterwards. An empty
    // text is fine for a text key but not for an int.
    bool ok;
  } cases[] = {
      {"Coins", "1500", true},      {"Coins", "-5", true},          {"Coins", "1.5", false},
      {"Coins", "", false},         {"Coins", "12x", false},        {"Coins", "99999999999", false},
      {"HighScore", "123.5", true}, {"HighScore", "7", true},       {"HighScore", "1,5", false},
      {"HighScore", "inf", false},  {"LastGiftDateTime", "", true}, {"SoundBoolean", "1", false},
      {"coins", "1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    Store s;
    const auto error = setFromText(s.store, c.key, c.text);
    // The returned optional holds an error message, so an empty one means success.
    EXPECT_EQ(!error, c.ok) << error.value_or("");
    // A refused text must leave no entry behind.
    EXPECT_EQ(s.store.hasKey(c.key), c.ok);
  }
  Store s;
  ASSERT_FALSE(setFromText(s.store, "HighScore", "123.5"));
  EXPECT_EQ(s.store.getFloat("HighScore"), 123.5f);
  ASSERT_FALSE(setFromText(s.store, "Coins", "-5"));
  EXPECT_EQ(s.store.getInt("Coins"), -5);
}

TEST(ProgressText, DumpShowsTheKeysThatExistDecodedByType) {
  Store s;
  EXPECT_EQ(dumpProgress(s.store).dump(), "{}");
  s.store.setInt("Coins", 1500);
  s.store.setFloat("HighScore", 123.5f);
  s.store.setString("LastGiftDateTime", "Friday, January 5, 2024");
  s.store.setInt("az", 1);
  s.prefs.setInt("SoundBoolean", 1);  // plain entries are not progress
  // Compares the whole compact string, so key order and number format count too.
  EXPECT_EQ(dumpProgress(s.store).dump(),
            "{\"Coins\":1500,\"HighScore\":123.5,\"LastGiftDateTime\":\"Friday, January 5, "
            "2024\",\"az\":1}");
}
