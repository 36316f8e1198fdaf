// The spudrun command line: accepted forms and the errors that stop a run before it starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/cli.h"
#include "app/spudrun_process.h"

using app::Options;
using testing_support::ScratchDir;
using testing_support::spudrun;

// parseArgs returns either the Options or an error text. The failure message reads the text
// alternative, which is fine because gtest evaluates it only when the assertion fails.
TEST(Cli, HeadlessRunOptions) {
  auto r = app::parseArgs({"--headless", "--scene", "FarmWorld", "--frames", "36000", "--dt",
                           "0.02", "--seed", "9", "--set", "Coins=1500", "--set", "HighScore=12.5",
                           "--dump-state", "--data-dir", "/tmp/x", "--device-id", "dev1"});
  ASSERT_TRUE(std::holds_alternative<Options>(r)) << std::get<std::string>(r);
  const auto& o = std::get<Options>(r);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "FarmWorld");
  EXPECT_EQ(o.frames, 36000u);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_TRUE(o.seedGiven);
  ASSERT_EQ(o.sets.size(), 2u);
  // Values stay as text at this stage and keep the order of the command line, so the second --set
  // is entry 1.
  EXPECT_EQ(o.sets[1], (std::pair<std::string, std::string>{"HighScore", "12.5"}));
  EXPECT_TRUE(o.dumpState);
  EXPECT_EQ(o.deviceId, "dev1");
}

TEST(Cli, WindowOptions) {
  // The size is written width first: 720x1280 is a portrait window.
  auto r = app::parseArgs({"--size", "720x1280", "--fullscreen"});
  ASSERT_TRUE(std::holds_alternative<Options>(r));
  EXPECT_EQ(std::get<Options>(r).width, 720);
  EXPECT_EQ(std::get<Options>(r).height, 1280);
  EXPECT_TRUE(std::get<Options>(r).fullscreen);
  // No --seed: the window draws a fresh one, so launches differ.
  EXPECT_FALSE(std::get<Options>(r).seedGiven);
}

TEST(Cli, NowReplacesTheClockWithALocalDateAndTime) {
  auto r = app::parseArgs({"--headless", "--now", "2024-12-31T23:59"});
  ASSERT_TRUE(std::holds_alternative<Options>(r)) << std::get<std::string>(r);
  EXPECT_EQ(std::get<Options>(r).now, platform::DateTime::fromParts(2024, 12, 31, 23, 59));
  // Without --now the option stays empty, which is distinct from any date that could be given.
  EXPECT_FALSE(std::get<Options>(app::parseArgs({"--headless"})).now.has_value());
  // In turn: no time part, a space where the T belongs, a day that February does not have, a word,
  // and an empty value. Each refusal must show the expected format.
  for (const char* bad : {"2024-12-31", "2024-12-31 23:59", "2024-02-30T10:00", "tomorrow", ""}) {
    auto refused = app::parseArgs({"--now", bad});
    ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << bad;
    EXPECT_NE(std::get<std::string>(refused).find("YYYY-MM-DDTHH:MM"), std::string::npos);
  }
  // The flag as the last argument has no value to take, which is an error as well.
  EXPECT_TRUE(std::holds_alternative<std::string>(app::parseArgs({"--now"})));
}

TEST(Cli, RecordAndReplayOptions) {
  auto r = app::parseArgs({"--headless", "--autoplay", "--record", "run.code"});
  ASSERT_TRUE(std::holds_alternative<Options>(r)) << std::get<std::string>(r);
  EXPECT_EQ(std::get<Options>(r).recordFile, "run.code");
  // --hash-every is accepted here because --replay comes with it; the refused list below holds the
  // same flag and value alone.
  r = app::parseArgs({"--replay", "run.code", "--hash-every", "600"});
  ASSERT_TRUE(std::holds_alternative<Options>(r)) << std::get<std::string>(r);
  EXPECT_EQ(std::get<Options>(r).replayFile, "run.code");
  EXPECT_EQ(std::get<Options>(r).hashEvery, 600u);
}

// The cases cover flags with their value missing, text, negative or fractional numbers where they
// do not fit, a --dt of zero or NaN, a --set without a key or without an equals sign, a size with
// one number or too small, a zero hash interval, and an unknown flag. Each list holds one mistake,
// so a case that parses points at one missing check.
TEST(Cli, BadArgumentsAreRefused) {
  for (auto args :
       std::vector<std::vector<std::string>>{{"--frames"},
                                             {"--frames", "ten"},
                                             {"--frames", "-3"},
                                             {"--dt", "0"},
                                             {"--dt", "nan"},
                                             {"--seed", "1.5"},
                                             {"--set", "=5"},
                                             {"--set", "Coins"},
                                             {"--size", "540"},
                                             {"--size", "10x10"},
                                             {"--scene"},
                                             {"--record"},
                                             {"--replay"},
                                             {"--replay", "a.code", "--hash-every", "0"},
                                             {"--hash-every", "600"},
                                             {"--what"}}) {
    auto r = app::parseArgs(args);
    EXPECT_TRUE(std::holds_alternative<std::string>(r)) << args[0];
  }
}

TEST(Cli, ExecutableDumpsStateAndRefusesBadScripts) {
  // The path of the executable comes from this variable; without it the helper returns -1 and the
  // checks below would fail for the wrong reason.
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  std::string out;
  ASSERT_EQ(spudrun(home, "--headless --frames 30 --seed 1 --dump-state", &out), 0);
  // The dump is taken after the last frame, so 30 frames give frame 30.
  EXPECT_NE(out.find("\"frame\":30"), std::string::npos) << out;
  EXPECT_NE(out.find("\"scene\":"), std::string::npos);
  EXPECT_NE(out.find("\"globals\":{"), std::string::npos);

  const std::string script = (home / "bad_script.txt").string();
  // The first line is valid and only the second is not, so the test shows that the script is
  // checked as a whole before any frame runs, rather than failing when frame 2 comes.
  std::ofstream(script) << "1 press 1 2\n2 wiggle\n";
  out.clear();
  EXPECT_EQ(spudrun(home, "--headless --input " + script + " --dump-state", &out), 2);
  EXPECT_TRUE(out.empty());  // nothing ran
  // Exit status 2 stands for a refused launch in all three cases: a bad script, an unknown scene
  // and an unknown flag.
  EXPECT_EQ(spudrun(home, "--headless --scene NoSuchScene", &out), 2);
  EXPECT_EQ(spudrun(home, "--headless --bogus", &out), 2);
}

// Every scene the README offers to --scene opens headless as in the window, the renderer's own
// scene included: there it runs with nothing drawn, and its button still answers a tap.
TEST(Cli, EveryNamedSceneOpensHeadless) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  // Each scene gets a launch of its own, and the checks are EXPECTs, so one scene that fails does
  // not hide the result of the others.
  for (const char* scene : {"Logo", "menu", "FarmWorld", "NigthWorld", "SnowWorld", "CityWorld",
                            "NightWorld", "Intro1", "TitleScene", "PlayerSelection1", "Showcase"}) {
    std::string out;
    EXPECT_EQ(
        spudrun(home, std::string("--headless --frames 3 --dump-state --scene ") + scene, &out), 0)
        << scene;
    // dumpField returns the value as the JSON has it, quotes included, so the expected name is
    // quoted too.
    EXPECT_EQ(testing_support::dumpField(out, "scene"), std::string("\"") + scene + "\"");
  }
  const std::string script = (home / "tap_script.txt").string();
  // The tap comes at frame 3 of 5, which leaves frames after it for the click to be handled.
  std::ofstream(script) << "3 tap PlayButton\n";
  std::string out;
  ASSERT_EQ(spudrun(home, "--headless --frames 5 --scene Showcase --input " + script, &out,
                    /*withErrors=*/true),
            0);
  // The error output was captured along with the standard output, so the line is found whichever
  // of the two carries it.
  EXPECT_NE(out.find("showcase: the button was clicked"), std::string::npos) << out;
}

TEST(Cli, LogLinesReachTheDataFolder) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  const std::string dir = (home / "data").string();
  const std::string script = (home / "tap_script.txt").string();
  // A tap on a button that does not exist is logged by name but does not fail the run, so the
  // status below is still 0. That gives the log a line the test can recognise.
  std::ofstream(script) << "1 tap NoSuchButton\n";
  std::string out;
  ASSERT_EQ(spudrun(home, "--headless --frames 2 --data-dir " + dir + " --input " + script, &out),
            0);
  // Opened only after the process has ended, so the log is complete when it is read.
  std::ifstream log(dir + "/spudrun.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("NoSuchButton"), std::string::npos) << text.str();
}
