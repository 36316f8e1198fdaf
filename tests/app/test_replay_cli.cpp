// --record writes the run's code as it ends; --replay prints what the code comes to on one
// JSON line, and refuses what is not a code of this game, saying why, with exit status 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <variant>

#include "app/run_files.h"
#include "app/spudrun_process.h"
#include "record/run_record.h"

using testing_support::ScratchDir;
using testing_support::spudrun;

namespace {
// Runs the spudrun executable in a scratch folder and judges it by exit status, printed text and
// the files it leaves. The process tests skip themselves unless SPUDRUN_BINARY_DIR is set, which
// ctest is expected to do. The last test starts no process: it calls the run-file functions
// directly and reads the results back through the code decoder. firstLine gives an empty string
// for a file that is missing or empty, which its caller treats as a failure.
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
  // 900 frames of 0.05 seconds make 45 seconds of play, or 2700 steps at three a frame. The
  // pattern below demands that exact count, so the bot has to last the whole time.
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
  // Compared as text, so both commands must also print the number with the same digits.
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
  // The comma and space in the junk file are outside the base64url alphabet. /dev/zero exists but
  // has no end, so it must be turned away before anything tries to read it whole.
  const Case cases[] = {{(home / "damaged.code").string(), "truncated"},
                        {(home / "junk.code").string(), "base64url"},
                        {(home / "none.code").string(), "not a file"},
                        {"/dev/zero", "not a file"}};
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(spudrun(home, "--replay '" + c.file + "'", &out, true), 2) << c.file;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    // A refusal must not also print an outcome that a script could take for a result.
    EXPECT_EQ(out.find("\"score\""), std::string::npos) << out;
  }
}

// --dt is the display's frame time: the same script plays the same run at any rate.
TEST(ReplayCli, TheSameScriptPlaysTheSameRunAtAnyFrameTime) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  const auto script = home / "swipes.txt";
  testing_support::writeText(script,
                             "60 press 540 900\n62 move 540 1150\n64 release 540 1150\n"
                             "200 press 540 900\n201 move 300 900\n203 release 300 900\n"
                             "321 press 540 900\n322 move 800 910\n323 release 800 910\n");
  std::string at60, at20, at120;
  const std::string common =
      "--headless --scene FarmWorld --seed 2 --dump-state --input '" + script.string() + "' ";
  // The three runs cover the same ten seconds in 600, 200 and 1200 display frames. The script's
  // numbers go up to 323, past the 200 frames of the second run, so they cannot be counting
  // display frames.
  ASSERT_EQ(spudrun(home, common + "--frames 600", &at60), 0);
  ASSERT_EQ(spudrun(home, common + "--frames 200 --dt 0.05", &at20), 0);
  ASSERT_EQ(spudrun(home, common + "--frames 1200 --dt 0.008333333", &at120), 0);
  EXPECT_EQ(testing_support::dumpField(at60, "frame"), "600");
  // The leaders' dates come from the clock; everything else is the run.
  auto run = [](const std::string& dump) { return dump.substr(0, dump.find("\"leaders\"")); };
  EXPECT_EQ(run(at20), run(at60));
  EXPECT_EQ(run(at120), run(at60));
}

TEST(RunFiles, TheLastRunIsKeptAndTheBestOnlyReplacedByABetterOne) {
  ScratchDir dir;
  record::RunRecord r;
  r.world = "FarmWorld";
  r.steps = 100;
  // The seed serves as a label: the score decides which run is kept, and the seed read back tells
  // which one it was.
  auto keep = [&](std::uint64_t seed, int score) {
    r.seed = seed;
    app::keepRun(dir.path(), r,
                 {.score = score, .coins = 0, .distance = 0, .steps = 100, .hash = {}});
  };
  // A file that cannot be read becomes an empty code, which is refused and gives 0. The runs here
  // are numbered from 1, so 0 cannot be mistaken for one of them.
  auto seedIn = [&](const char* file) {
    std::string why;
    auto code = app::readCodeFile(dir / file, why);
    auto got = record::fromCode(code.value_or(""));
    return std::holds_alternative<record::RunRecord>(got) ? std::get<record::RunRecord>(got).seed
                                                          : 0;
  };
  // Run 1 sets the best at 500. Run 2 scores 300, so it replaces the last run but leaves the best
  // alone.
  keep(1, 500);
  keep(2, 300);
  EXPECT_EQ(seedIn(app::kLastRunFile), 2u);
  EXPECT_EQ(seedIn(app::kBestRunFile), 1u);
  keep(3, 500);  // as good is not better
  EXPECT_EQ(seedIn(app::kBestRunFile), 1u);
  keep(4, 510);
  EXPECT_EQ(seedIn(app::kBestRunFile), 4u);
  EXPECT_EQ(app::scoreInFile(dir / app::kBestRunFile), 510);
}
