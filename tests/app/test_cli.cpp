// The spudrun command line: accepted forms and the errors that stop a run before it starts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/cli.h"

using app::Options;

TEST(Cli, HeadlessRunOptions) {
  auto r = app::parseArgs({"--headless", "--scene", "FarmWorld", "--frames", "36000", "--dt", "0.02",
                           "--seed", "9", "--set", "Coins=1500", "--set", "HighScore=12.5",
                           "--dump-state", "--data-dir", "/tmp/x", "--device-id", "dev1"});
  ASSERT_TRUE(std::holds_alternative<Options>(r)) << std::get<std::string>(r);
  const auto& o = std::get<Options>(r);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "FarmWorld");
  EXPECT_EQ(o.frames, 36000u);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  EXPECT_EQ(o.seed, 9u);
  ASSERT_EQ(o.sets.size(), 2u);
  EXPECT_EQ(o.sets[1], (std::pair<std::string, std::string>{"HighScore", "12.5"}));
  EXPECT_TRUE(o.dumpState);
  EXPECT_EQ(o.deviceId, "dev1");
}

TEST(Cli, WindowOptions) {
  auto r = app::parseArgs({"--size", "720x1280", "--fullscreen"});
  ASSERT_TRUE(std::holds_alternative<Options>(r));
  EXPECT_EQ(std::get<Options>(r).width, 720);
  EXPECT_EQ(std::get<Options>(r).height, 1280);
  EXPECT_TRUE(std::get<Options>(r).fullscreen);
}

TEST(Cli, BadArgumentsAreRefused) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--dt", "0"}, {"--dt", "nan"},
           {"--seed", "1.5"}, {"--set", "=5"}, {"--set", "Coins"}, {"--size", "540"},
           {"--size", "10x10"}, {"--scene"}, {"--what"}}) {
    auto r = app::parseArgs(args);
    EXPECT_TRUE(std::holds_alternative<std::string>(r)) << args[0];
  }
}

namespace {
// Runs the built executable; returns its exit status and its standard output.
int runSpudrun(const std::string& args, std::string* out) {
  const char* bin = std::getenv("SPUDRUN_BINARY_DIR");
  if (!bin) return -1;
  const std::string cmd = std::string(bin) + "/spudrun " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out->append(buf, n);
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(Cli, ExecutableDumpsStateAndRefusesBadScripts) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  std::string out;
  ASSERT_EQ(runSpudrun("--headless --frames 30 --seed 1 --dump-state", &out), 0);
  EXPECT_NE(out.find("\"frame\":30"), std::string::npos) << out;
  EXPECT_NE(out.find("\"scene\":"), std::string::npos);
  EXPECT_NE(out.find("\"globals\":{"), std::string::npos);

  const std::string script = testing::TempDir() + "bad_script.txt";
  std::ofstream(script) << "1 press 1 2\n2 wiggle\n";
  out.clear();
  EXPECT_EQ(runSpudrun("--headless --input " + script + " --dump-state", &out), 2);
  EXPECT_TRUE(out.empty());  // nothing ran
  EXPECT_EQ(runSpudrun("--headless --scene NoSuchScene", &out), 2);
  EXPECT_EQ(runSpudrun("--bogus", &out), 2);
}

TEST(Cli, LogLinesReachTheDataFolder) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  const std::string dir = testing::TempDir() + "spudrun_log_dir";
  std::filesystem::remove_all(dir);
  const std::string script = testing::TempDir() + "tap_script.txt";
  std::ofstream(script) << "1 tap NoSuchButton\n";
  std::string out;
  ASSERT_EQ(runSpudrun("--headless --frames 2 --data-dir " + dir + " --input " + script, &out), 0);
  std::ifstream log(dir + "/spudrun.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("NoSuchButton"), std::string::npos) << text.str();
}
