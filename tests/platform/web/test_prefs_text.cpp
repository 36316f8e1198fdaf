// The browser preference store's stored form: whatever goes in comes back, and a text that is cut
// or damaged anywhere is refused whole rather than read in part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/prefs_text.h"

namespace {

using platform::PrefsTable;
using platform::web::readPrefsText;
using platform::web::writePrefsText;

PrefsTable sample() {
  PrefsTable t;
  t.put("0123456789abcdef0123456789abcdef", std::string("GSg7GvbkLqvSVM3X9Yjfbg=="));
  t.put("SoundBoolean", 1);
  t.put("Mute", -2147483647 - 1);
  t.put("f", 6.4680233f);
  t.put("empty", std::string());
  t.put(std::string("bin\n\0 key", 9), std::string("line\nend\n\xff\x00 3 4\n", 16));
  return t;
}

TEST(PrefsText, ReadsBackEveryEntryAndType) {
  const PrefsTable in = sample();
  auto out = readPrefsText(writePrefsText(in));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->entries(), in.entries());
  auto empty = readPrefsText(writePrefsText(PrefsTable()));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->entries().empty());
}

TEST(PrefsText, ReadsBackTheLeaderboardInItsOrder) {
  const std::vector<platform::LeaderRow> board = {
      {123.5f, 40, "FarmWorld", "2026-12-24"},
      {98.25f, -3, "a world with spaces", "date with spaces"},
      {0, 0, "", ""},
  };
  std::vector<platform::LeaderRow> out;
  auto table = readPrefsText(writePrefsText(sample(), board), &out);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->entries(), sample().entries());
  EXPECT_EQ(out, board);
  // A text from before the board reads as an empty board.
  out = board;
  ASSERT_TRUE(readPrefsText(writePrefsText(sample()), &out));
  EXPECT_TRUE(out.empty());
}

TEST(PrefsText, RefusesEveryCutText) {
  const std::string text = writePrefsText(sample(), {{12.5f, 3, "SnowWorld", "2026-01-01"}});
  for (std::size_t n = 0; n < text.size(); ++n)
    EXPECT_FALSE(readPrefsText(text.substr(0, n))) << "cut at " << n;
}

TEST(PrefsText, RefusesDamagedTexts) {
  const std::string good = writePrefsText(sample());
  const std::string bad[] = {
      "spudrun prefs 2\nend\n",                      // another form
      "spudrun prefs 1\nx 1 1\nab\nend\n",           // no such type
      "spudrun prefs 1\ni 1 2\nk1x\nend\n",          // not an int
      "spudrun prefs 1\nf 1 3\nk1.5x\nend\n",        // not a float
      "spudrun prefs 1\ns 1 4294967295\nkv\nend\n",  // a length past the end
      "spudrun prefs 1\ns 1 1\nkvX\nend\n",          // no newline after the value
      "spudrun prefs 1\ns -1 1\nkv\nend\n",          // a length that is no number
      "spudrun prefs 1\nr 1 4\nw1 2\nend\n",         // a row without its date
      "spudrun prefs 1\nr 1 6\nwx 2 d\nend\n",       // a row whose score is no number
      good + "x",                                    // more after the end
  };
  for (const std::string& text : bad) EXPECT_FALSE(readPrefsText(text)) << text;
}

}  // namespace
