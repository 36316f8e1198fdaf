// The phone platform on the desktop: the URL opener and the share sheet.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/services/phone.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

using namespace platform;
using testing_support::QuietLog;
using testing_support::ScratchDir;
using testing_support::writeText;

namespace {

// An opener that writes how many arguments it got and each one on its own line.
std::filesystem::path fakeOpener(const ScratchDir& dir) {
  const auto script = dir / "opener";
  // The braces group the count and the arguments under one redirect, which replaces the file on
  // each run. A single argument x gives "1\nx\n", and an argument split at a space would give a
  // higher count.
  writeText(script, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" +
                        (dir / "args").string() + "\"\n");
  // The script is started directly as a program, so it needs the execute permission.
  chmod(script.c_str(), 0755);
  return script;
}

std::string readAll(const std::filesystem::path& file) {
  const auto b = testing_support::readBytes(file);
  return {b.begin(), b.end()};
}

}  // namespace

TEST(OpenUrl, OnlyWebAndMailUrlsWithoutControlCharacters) {
  // The pairs mark the edges of the rule: the scheme may be in capitals, "https:" with nothing
  // after it is refused, and so is a line break inside an otherwise good address.
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://play.example/store?id=spud", true},
      {"HTTP://example.org", true},
      {"mailto:team@example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://a\nb", false},
      {"https:", false},
      {"no scheme", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.ok) << c.url;
}

TEST(DesktopPhone, PassesTheUrlAsOneArgumentWithoutAShell) {
  ScratchDir dir;
  QuietLog log;
  DesktopPhone phone(log, fakeOpener(dir).string());
  // Holds a space, a command substitution, a semicolon, backticks, a pipe, a redirect and both
  // kinds of quote. A shell would act on these, and its touch would create the file "pwned".
  const std::string url = "https://example.org/a b?x=1&y=$(touch " + (dir / "pwned").string() +
                          ");rm -rf /tmp/none`id`|cat>'\"";
  ASSERT_TRUE(phone.openUrl(url));
  // The opener runs as its own process, so its output may be read only once it has ended.
  phone.waitForOpeners();
  EXPECT_EQ(readAll(dir / "args"), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(DesktopPhone, RefusesAFileUrlWithoutStartingAnything) {
  ScratchDir dir;
  QuietLog log;
  DesktopPhone phone(log, fakeOpener(dir).string());
  EXPECT_FALSE(phone.openUrl("file:///etc/passwd"));
  // Waiting even after a refusal gives an opener started by mistake the time to write its file, so
  // the next check would catch it.
  phone.waitForOpeners();
  EXPECT_FALSE(std::filesystem::exists(dir / "args"));
  EXPECT_TRUE(log.contains("refused"));
  // The log line tells of the refusal but does not repeat the path from the URL.
  EXPECT_EQ(log.lines()[0].find("/etc/passwd"), std::string::npos);
}

TEST(DesktopPhone, AMissingOpenerIsAFalseResultAndALogLine) {
  QuietLog log;
  DesktopPhone phone(log, "/nonexistent/opener");
  // The failure to start has to be known before openUrl returns, because the caller learns of it
  // from the result alone.
  EXPECT_FALSE(phone.openUrl("https://example.org"));
  EXPECT_TRUE(log.contains("cannot start"));
}

TEST(DesktopPhone, ShareIsLoggedAndKeptAndThereAreNoPackages) {
  QuietLog log;
  DesktopPhone phone(log);
  phone.share({"Spud Run", "Join 'ABC'", "https://example.org/game", "/data/_screenshot.png",
               "image/png", "Spud Run"});
  ASSERT_EQ(phone.shares().size(), 1u);
  // The fourth value handed to share() comes back as the file, unchanged.
  EXPECT_EQ(phone.shares()[0].file, "/data/_screenshot.png");
  EXPECT_TRUE(log.contains("Join 'ABC'"));
  EXPECT_TRUE(log.contains("image/png"));
  EXPECT_TRUE(phone.installedPackages().empty());
}

// The share sheet's "Open picture" and "Open folder": the opener gets the path itself as its one
// argument; anything but an absolute path to something that exists starts nothing.
TEST(DesktopPhone, OpensAFileOrFolderByItsOwnAbsolutePathOnly) {
  ScratchDir dir;
  QuietLog log;
  DesktopPhone phone(log, fakeOpener(dir).string());
  // The space and the command substitution are part of a real file name, so the opener must
  // receive them untouched.
  const auto picture = dir / "a $(touch pwned) b.png";
  writeText(picture, "png");
  for (const auto& path : {picture, dir.path()}) {
    ASSERT_TRUE(phone.openFile(path)) << path;
    phone.waitForOpeners();
    EXPECT_EQ(readAll(dir / "args"), "1\n" + path.string() + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(phone.hasShareSheet());

  // Removes what the last successful opening wrote; otherwise the final check would find that old
  // file.
  std::filesystem::remove(dir / "args");
  // A relative path, one that looks like an option, a missing file, and the existing picture with
  // a line break and a second path added. The last one must not be cut at the break and opened as
  // the picture.
  for (const std::filesystem::path& bad :
       {std::filesystem::path("relative.png"), std::filesystem::path("-x"), dir / "missing.png",
        std::filesystem::path(picture.string() + "\n/etc/passwd")})
    EXPECT_FALSE(phone.openFile(bad)) << bad;
  phone.waitForOpeners();
  EXPECT_FALSE(std::filesystem::exists(dir / "args"));
}
