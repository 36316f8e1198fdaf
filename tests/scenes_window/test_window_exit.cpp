// The played game as a player closes it: the window build started on a scene, shown, then asked
// to quit as the desktop does (SIGTERM), exits with status 0. Under the sanitizer the leak
// checker runs at that exit, over everything the window, the GL driver and the game had loaded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/gl/gl_fixture.h"
#include "support/run_until.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace {

using testing_support::ScratchDir;

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each thread of a process and where it waits, for a start that never shows.
std::string threadsOf(pid_t pid) {
  std::string out = "threads of " + std::to_string(pid) + ":";
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  for (const auto& t : std::filesystem::directory_iterator(tasks, ec)) {
    std::string name = readText(t.path() / "comm");
    if (!name.empty() && name.back() == '\n') name.pop_back();
    out += "\n  " + name + " in " + readText(t.path() / "wchan");
  }
  return out;
}

void pause50ms() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

// The window build on `scene`, its output in `log`; the process id, or -1.
pid_t startWindow(const ScratchDir& home, const std::string& scene,
                  const std::filesystem::path& log) {
  const std::string bin = std::string(std::getenv("SPUDRUN_BINARY_DIR")) + "/spudrun";
  const std::string data = (home / "data").string();
  // No games service: the test keeps off whatever listens on the build's address.
  std::vector<std::string> args = {bin,  "--scene", scene, "--size",   "270x480", "--data-dir",
                                   data, "--seed",  "7",   "--server", ""};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, bin.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

TEST(WindowExit, EachSceneQuitsCleanlyWhenTheDesktopAsks) {
  if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY; run under scripts/with-display";
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  for (const char* scene : {"menu", "FarmWorld", "Showcase"}) {
    SCOPED_TRACE(scene);
    ScratchDir home;
    const auto log = home / "out.txt";
    const pid_t pid = startWindow(home, scene, log);
    ASSERT_GT(pid, 0) << "cannot start spudrun";
    // Up to a minute: the sanitizer build starts slowly on the software renderer.
    const testing::AssertionResult shown = testing_support::runUntil(
        pause50ms, [&] { return readText(log).find("first frame shown") != std::string::npos; },
        1200, "the first frame of " + std::string(scene));
    // A start that never shows says where the process stands, for a hang that comes only under
    // load.
    EXPECT_TRUE(shown) << readText(log) << "\n" << threadsOf(pid);
    kill(pid, SIGTERM);
    int status = 0;
    const testing::AssertionResult ended = testing_support::runUntil(
        pause50ms, [&] { return waitpid(pid, &status, WNOHANG) == pid; }, 1200,
        "spudrun to exit after SIGTERM");
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended);
    const std::string out = readText(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_EQ(out.find("LeakSanitizer"), std::string::npos) << out;
  }
}

}  // namespace
