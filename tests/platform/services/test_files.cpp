// The data folder's files: whole-file writes, listing by pattern, deleting.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/services/files.h"
#include "support/env_override.h"
#include "support/file_faults.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

using namespace platform;
using testing_support::EnvOverride;
using testing_support::QuietLog;
using testing_support::readBytes;
using testing_support::ScratchDir;
using testing_support::writeText;

namespace {
std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(MatchesPattern, StarAndQuestionMark) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"_screenshot.png", "*.png", true},
      {"a.png.tmp", "*.png", false},
      {"a.PNG", "*.png", false},
      {".png", "*.png", true},
      {"shot1.png", "shot?.png", true},
      {"shot12.png", "shot?.png", false},
      {"a.b.png", "*.*.png", true},
      {"abc", "*", true},
      {"", "*", true},
      {"x", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(matchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(DiskFiles, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
  ScratchDir dir;
  QuietLog log;
  DiskFiles files(dir / "data", log);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
  const auto file = files.dataDir() / "_screenshot.png";
  ASSERT_TRUE(files.writeAll(file, bytes("a much longer first content")));
  ASSERT_TRUE(files.writeAll(file, bytes("second")));
  EXPECT_EQ(readBytes(file), bytes("second"));
  EXPECT_TRUE(files.exists(file));
  EXPECT_EQ(files.list(files.dataDir(), "*"), std::vector<std::filesystem::path>{file});
}

TEST(DiskFiles, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  ScratchDir dir;
  QuietLog log;
  DiskFiles files(dir.path(), log);
  EXPECT_FALSE(files.writeAll(dir / "no-such-folder" / "x.png", bytes("x")));
  EXPECT_TRUE(log.contains("no-such-folder"));
  // A full disk: the write fails, the old content stays.
  const auto file = dir / "keep.png";
  writeText(file, "old");
  testing_support::FileSizeLimit full(1);
  EXPECT_FALSE(files.writeAll(file, bytes("new")));
  full.lift();
  EXPECT_EQ(readBytes(file), bytes("old"));
}

TEST(DiskFiles, ListsOnlyMatchingFilesOfThatFolderAndDeletesThem) {
  ScratchDir dir;
  QuietLog log;
  DiskFiles files(dir.path(), log);
  for (const char* name : {"_screenshot.png", "b.png", "prefs.sqlite3", "notes.txt"})
    writeText(dir / name, name);
  std::filesystem::create_directories(dir / "sub.png");
  writeText(dir / "sub.png" / "deep.png", "x");

  const auto pngs = files.list(dir.path(), "*.png");
  ASSERT_EQ(pngs.size(), 2u);
  EXPECT_EQ(pngs[0].filename(), "_screenshot.png");
  EXPECT_EQ(pngs[1].filename(), "b.png");
  for (const auto& p : pngs) EXPECT_TRUE(files.remove(p));
  EXPECT_TRUE(files.list(dir.path(), "*.png").empty());
  EXPECT_TRUE(files.exists(dir / "prefs.sqlite3"));
  EXPECT_TRUE(files.exists(dir / "sub.png" / "deep.png"));
  EXPECT_FALSE(files.remove(dir / "b.png"));
  EXPECT_TRUE(files.list(dir / "missing", "*").empty());
}

TEST(MemoryFiles, BehavesLikeTheDiskForTheGame) {
  MemoryFiles files;
  const auto shot = files.dataDir() / "_screenshot.png";
  files.writeAll(shot, bytes("png"));
  files.writeAll(files.dataDir() / "sub" / "x.png", bytes("png"));
  EXPECT_TRUE(files.exists(shot));
  EXPECT_EQ(files.list(files.dataDir(), "*.png"), std::vector<std::filesystem::path>{shot});
  EXPECT_TRUE(files.remove(shot));
  EXPECT_FALSE(files.exists(shot));
}

TEST(DefaultDataDir, FollowsXdgDataHomeElseHome) {
  EnvOverride xdg("XDG_DATA_HOME", "/x/data");
  EnvOverride home("HOME", "/home/p");
  EXPECT_EQ(defaultDataDir(), std::filesystem::path("/x/data/spudrun"));
  xdg.set("relative/ignored");
  EXPECT_EQ(defaultDataDir(), std::filesystem::path("/home/p/.local/share/spudrun"));
  xdg.set(nullptr);
  EXPECT_EQ(defaultDataDir(), std::filesystem::path("/home/p/.local/share/spudrun"));
}
