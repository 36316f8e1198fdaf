// The social sections of --dump-state through the spudrun executable: "share" and "leaders" are
// there from the first frame, a game over puts the run on the board, and the board read from the
// data folder outlives the launch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/spudrun_process.h"

using testing_support::ScratchDir;
using testing_support::spudrun;

namespace {

// How often `needle` stands in `text`.
int occurrences(const std::string& text, const std::string& needle) {
  int n = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// The section `key` of a dump, up to the end of its first list.
std::string section(const std::string& dump, const std::string& key) {
  const auto at = dump.find("\"" + key + "\":");
  if (at == std::string::npos) return "(no " + key + " section)";
  return dump.substr(at, dump.find(']', at) + 1 - at);
}

}  // namespace

TEST(ShareCli, TheDumpNamesTheShareAndTheBoard) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  std::string out;
  ASSERT_EQ(spudrun(home, "--headless --frames 2 --dump-state", &out), 0);
  EXPECT_NE(out.find("\"share\":{\"screenShotPath\":\"\",\"shares\":[],\"opened\":[]}"),
            std::string::npos)
      << section(out, "share");
  EXPECT_NE(out.find("\"leaders\":[]"), std::string::npos) << section(out, "leaders");
}

// With no hand on it the runner meets an obstacle well within forty seconds.
TEST(ShareCli, EachGameOverJoinsTheBoardKeptInTheDataFolder) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  const std::string run = "--headless --scene FarmWorld --frames 2400 --dump-state --data-dir '" +
                          (home / "data").string() + "' --seed ";
  std::string out;
  ASSERT_EQ(spudrun(home, run + "1", &out), 0);
  ASSERT_NE(out.find("\"gameOverShown\":true"), std::string::npos) << "the first run did not end";
  EXPECT_EQ(occurrences(section(out, "leaders"), "\"world\":\"FarmWorld\""), 1)
      << section(out, "leaders");

  ASSERT_EQ(spudrun(home, run + "2", &out), 0);
  ASSERT_NE(out.find("\"gameOverShown\":true"), std::string::npos) << "the second run did not end";
  const std::string board = section(out, "leaders");
  EXPECT_EQ(occurrences(board, "\"score\":"), 2) << board;
  EXPECT_EQ(occurrences(board, "\"coins\":"), 2) << board;
  EXPECT_EQ(occurrences(board, "\"date\":"), 2) << board;
}
