// One data folder, one game: a second copy on a folder in use stops before it touches anything
// and says which folder; headless runs without a data folder never ask.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/spudrun_process.h"
#include "platform/services/folder_lock.h"
#include "support/env_override.h"

using platform::FolderLock;
using testing_support::EnvOverride;
using testing_support::ScratchDir;
using testing_support::spudrun;

TEST(OneCopy, ASecondCopyOnAFolderInUseStopsAndNamesIt) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  const auto data = home / "data";
  const std::string dataArgs = "--data-dir '" + data.string() + "' --device-id d";
  ASSERT_EQ(spudrun(home, "--headless --frames 2 --set Coins=100 " + dataArgs), 0);
  const auto defaultFolder = home.path() / ".local" / "share" / "spudrun";
  // A window has no display here: the box it would show fails at once, as does the window.
  EnvOverride noDisplay("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr),
      dummyVideo("SDL_VIDEODRIVER", "dummy");

  struct Case {
    const char* name;
    std::filesystem::path held;
    std::string args;
  };
  const Case cases[] = {
      {"headless with a data folder", data, "--headless --frames 2 --set Coins=5 " + dataArgs},
      {"a window on the player's folder", defaultFolder, "--set Coins=5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FolderLock firstCopy(c.held);
    ASSERT_EQ(firstCopy.state(), FolderLock::State::Held);
    const auto before = std::filesystem::last_write_time(data / "prefs.sqlite3");
    std::string out;
    EXPECT_EQ(spudrun(home, c.args, &out, /*withErrors=*/true), 1);
    EXPECT_NE(out.find("the data folder " + c.held.string() + " is in use"), std::string::npos)
        << out;
    EXPECT_EQ(std::filesystem::last_write_time(data / "prefs.sqlite3"), before);
  }

  std::string out;
  ASSERT_EQ(spudrun(home, "--headless --frames 2 --dump-state " + dataArgs, &out), 0);
  EXPECT_NE(out.find("\"Coins\":100"), std::string::npos) << out;
}

TEST(OneCopy, HeadlessRunsWithoutADataFolderAreUnaffected) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  FolderLock player(home.path() / ".local" / "share" / "spudrun");
  ASSERT_EQ(player.state(), FolderLock::State::Held);
  std::string out;
  EXPECT_EQ(spudrun(home, "--headless --frames 2 --set Coins=5 --dump-state", &out), 0);
  EXPECT_NE(out.find("\"Coins\":5"), std::string::npos) << out;
}
