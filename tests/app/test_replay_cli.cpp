// --record writes the run's code as it ends; --replay prints what the code comes to on one
// JSON line, and refuses what is not a code of this game, saying why, with exit status 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "app/spudrun_process.h"

using testing_support::ScratchDir;
using testing_support::spudrun;

namespace {
std::string firstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}
}  // namespace

TEST(ReplayCli, ARecordedRunReplaysToTheDumpItEndedWith) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  const auto code = home / "run.code";
  std::string dump;
  ASSERT_EQ(spudrun(home,
                    "--headless --scene SnowWorld --seed 4 --autoplay --frames 900 --dt 0.05 "
                    "--set m_LvL=2 --set Potatos=1 --dump-state --record '" +
                        code.string() + "'",
                    &dump),
            0);
  const std::string text = firstLine(code);
  EXPECT_FALSE(text.empty());
  std::string out;
  ASSERT_EQ(spudrun(home, "--replay '" + code.string() + "' --hash-every 600", &out), 0);
  // Checkpoints at 600, 1200, 1800 and 2400 steps (900 frames of three), then the outcome.
  const std::regex line(
      R"(\{"score":(\d+),"coins":(\d+),"distance":([0-9.e+-]+),"steps":2700,"hash":"[0-9a-f]{64}"\}\n$)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, line)) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5) << out;
  EXPECT_EQ(m[3].str(), testing_support::dumpField(dump, "Distance"));
  EXPECT_EQ(m[2].str(), testing_support::dumpField(dump, "coin"));
}

TEST(ReplayCli, ARefusedCodeExitsTwoSayingWhy) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  testing_support::writeText(home / "damaged.code", "U1IBNAAAAAHAmZqrrvvq5rAB\n");
  testing_support::writeText(home / "junk.code", "hello, world\n");
  struct Case {
    std::string file;
    const char* says;
  };
  const Case cases[] = {{(home / "damaged.code").string(), "truncated"},
                        {(home / "junk.code").string(), "base64url"},
                        {(home / "none.code").string(), "not a file"},
                        {"/dev/zero", "not a file"}};
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(spudrun(home, "--replay '" + c.file + "'", &out, true), 2) << c.file;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    EXPECT_EQ(out.find("\"score\""), std::string::npos) << out;
  }
}
