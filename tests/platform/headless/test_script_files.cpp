// Script files as the command line meets them: only regular files, of a bounded size and line
// length, are read; anything else is refused at once with a reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/headless/input_script.h"
#include "support/scratch_dir.h"

using platform::InputScript;
using platform::ScriptError;
using testing_support::ScratchDir;
using testing_support::writeText;

TEST(ScriptFiles, OnlyRegularFilesUpToTheCapAreRead) {
  ScratchDir dir;
  writeText(dir / "ok.txt", "1 press 1 2\n");
  writeText(dir / "huge.txt", std::string(InputScript::kMaxBytes + 1, '#'));
  writeText(dir / "at-cap.txt", std::string(InputScript::kMaxBytes, '\n'));
  // Opening a pipe for reading normally waits for a writer, and none ever comes here. The reader
  // has to refuse it without waiting, or the test hangs.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::filesystem::path file;
    const char* error;  // none: read
  };
  const Case cases[] = {
      {"a script", dir / "ok.txt", nullptr},
      {"a script of exactly the cap", dir / "at-cap.txt", nullptr},
      {"a file that claims no size", "/proc/self/status", nullptr},
      {"one byte over the cap", dir / "huge.txt", "larger than 16 MiB"},
      {"an endless device", "/dev/zero", "not a regular file"},
      {"a folder", dir.path(), "not a regular file"},
      {"a pipe nobody writes", dir / "pipe", "not a regular file"},
      {"nothing there", dir / "missing.txt", "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto text = InputScript::read(c.file, error);
    if (!c.error) {
      // Stops the test on failure, because the next line dereferences the text.
      ASSERT_TRUE(text) << error;
      EXPECT_FALSE(text->empty());
    } else {
      EXPECT_FALSE(text);
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST(ScriptFiles, ALineOverTheCapIsAnErrorNamingIt) {
  // One short of the cap, as the "#" before it counts: that line is exactly 4096 bytes and passes,
  // without its newline. One more blank makes 4097 and fails, so comment lines are held to the cap
  // too.
  const std::string longest(InputScript::kMaxLineBytes - 1, ' ');
  ScriptError err;
  EXPECT_TRUE(InputScript::parse("1 press 1 2\n#" + longest + "\n2 release 1 2\n", &err));
  EXPECT_FALSE(InputScript::parse("1 press 1 2\n#" + longest + " \n", &err));
  EXPECT_EQ(err.line, 2);
  EXPECT_EQ(err.message, "line longer than 4096 bytes");
}
