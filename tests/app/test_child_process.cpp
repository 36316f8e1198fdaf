// The tests' child runner: output and exit status, and a command that does not end is killed at
// its limit with a failure that names it.
#include <gtest/gtest.h>

#include <chrono>

#include "support/child_process.h"

using testing_support::ErrorOutput;
using testing_support::runCommand;

TEST(ChildProcess, CollectsTheOutputAndTheExitStatus) {
  const auto discarded = runCommand("printf out; printf err >&2; exit 3", std::chrono::seconds(60));
  EXPECT_EQ(discarded.status, 3);
  EXPECT_EQ(discarded.output, "out");
  EXPECT_EQ(discarded.failure, "");
  const auto both = runCommand("printf \"$GREETING\"; printf ' err' >&2", std::chrono::seconds(60),
                               ErrorOutput::Capture, {{"GREETING", "hello 'there'"}});
  EXPECT_EQ(both.status, 0);
  EXPECT_EQ(both.output, "hello 'there' err");
}

TEST(ChildProcess, ACommandThatDoesNotEndIsKilledAtItsLimitAndNamed) {
  struct Case {
    const char* what;
    const char* command;
  } cases[] = {
      {"the command itself", "sleep 600"},
      // The shell ends at once, but what it started holds the output open.
      {"a process it started", "sleep 600 & echo started"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto began = std::chrono::steady_clock::now();
    const auto r = runCommand(c.command, std::chrono::seconds(1));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(60))
        << "ended by the limit, not by the command";
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.failure, std::string("timed out after 1 s: ") + c.command);
  }
  const auto killed = runCommand("kill -9 $$", std::chrono::seconds(60));
  EXPECT_EQ(killed.failure, "killed by signal 9: kill -9 $$");
}
