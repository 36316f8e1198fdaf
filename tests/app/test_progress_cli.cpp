// The stored progress through the spudrun executable: --set, --data-dir, --device-id and the
// "progress" section of --dump-state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/spudrun_process.h"

using testing_support::ScratchDir;
using testing_support::spudrun;

namespace {

// Cuts out the object that follows the 11 characters of "progress": and ends at the first closing
// brace, which it includes. For "progress":{"Coins":5} at position 0 the brace is at 21, so 21 - 0
// - 10 = 11 characters are taken. The section must stay flat: a nested object or a brace inside a
// value would end the cut too early.
std::string progressOf(const std::string& dump) {
  const auto at = dump.find("\"progress\":");
  if (at == std::string::npos) return "(no progress section)";
  return dump.substr(at + 11, dump.find('}', at) - at - 10);
}

}  // namespace

TEST(ProgressCli, SetValuesPersistInTheDataFolderAndDumpByKeyName) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  const std::string data = "--data-dir '" + (home / "data").string() + "' --device-id dev-a";
  // The date holds spaces, so its whole argument is quoted to reach the program as one word.
  ASSERT_EQ(spudrun(home, "--headless --frames 2 " + data +
                              " --set Coins=1500 --set HighScore=123.5 --set 'LastGiftDateTime="
                              "Friday, January 5, 2024'"),
            0);
  EXPECT_TRUE(std::filesystem::exists(home / "data" / "prefs.sqlite3"));

  std::string out;
  // This launch passes no --set, so the values it dumps can only come from the data folder; the
  // device id has to match the first launch.
  ASSERT_EQ(spudrun(home, "--headless --frames 2 --dump-state " + data, &out), 0);
  const std::string progress = progressOf(out);
  EXPECT_NE(progress.find("\"Coins\":1500"), std::string::npos) << progress;
  EXPECT_NE(progress.find("\"HighScore\":123.5"), std::string::npos) << progress;
  EXPECT_NE(progress.find("\"LastGiftDateTime\":\"Friday, January 5, 2024\""), std::string::npos);

  // Another device finds none of it.
  ASSERT_EQ(spudrun(home,
                    "--headless --frames 2 --dump-state --data-dir '" + (home / "data").string() +
                        "' --device-id dev-b",
                    &out),
            0);
  EXPECT_EQ(progressOf(out), "{}");
}

TEST(ProgressCli, AHeadlessRunWithoutADataFolderWritesNothingToDisk) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  std::string out;
  ASSERT_EQ(spudrun(home, "--headless --frames 2 --set Coins=5 --dump-state", &out), 0);
  // The comparison is with the whole section, so an extra key would fail it as well as a missing
  // one.
  EXPECT_EQ(progressOf(out), "{\"Coins\":5}");
  EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

TEST(ProgressCli, ABadSetStopsTheRunBeforeItStarts) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  std::string out;
  // "Coins" takes a number, so the word is refused; the last launch below has a good number but an
  // unknown key.
  EXPECT_EQ(spudrun(home, "--headless --dump-state --set Coins=lots", &out), 2);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(spudrun(home, "--headless --dump-state --set NoSuchKey=1", &out), 2);
}
