// Child processes with a time limit: a command that never ends is killed at the limit and the
// test fails naming it, instead of hanging the suite until ctest gives up on the whole binary.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace testing_support {

using Clock = std::chrono::steady_clock;

// Waits for `pid` until `deadline`; at the deadline it is killed (with its process group when
// `group` is set) and reaped. The wait status, or none when the limit was reached.
inline std::optional<int> waitChild(pid_t pid, Clock::time_point deadline, bool group = false) {
  int status = 0;
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return status;
    if (r < 0 && errno != EINTR) return std::nullopt;  // not our child, or gone already
    if (Clock::now() >= deadline) break;
    poll(nullptr, 0, 5);
  }
  kill(group ? -pid : pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return std::nullopt;
}

enum class ErrorOutput { Discard, Capture };

struct ChildRun {
  int status = -1;      // the exit status; -1 when it did not exit on its own
  std::string output;   // its standard output, with its error output when captured
  std::string failure;  // why it did not run to its end, naming the command; empty when it did
};

// Runs `command` through /bin/sh (so quoting reads as in a shell) with the `env` entries set,
// in a process group of its own, which is killed when `limit` has passed.
inline ChildRun runCommand(const std::string& command, std::chrono::seconds limit,
                           ErrorOutput errors = ErrorOutput::Discard,
                           const std::vector<std::pair<std::string, std::string>>& env = {}) {
  ChildRun run;
  // Everything the child needs is made before the fork: after it only exec and its friends.
  std::vector<std::string> entries;
  for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    bool replaced = false;
    for (const auto& [name, value] : env)
      replaced = replaced || (entry.substr(0, name.size() + 1) == name + "=");
    if (!replaced) entries.emplace_back(entry);
  }
  std::vector<char*> envp;
  for (auto& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string shell = "/bin/sh", dashC = "-c", script = command;
  char* argv[] = {shell.data(), dashC.data(), script.data(), nullptr};

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    run.failure = "cannot make a pipe for: " + command;
    return run;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(out[0]);
    close(out[1]);
    run.failure = "cannot start: " + command;
    return run;
  }
  if (pid == 0) {
    setpgid(0, 0);
    dup2(out[1], 1);
    if (errors == ErrorOutput::Capture) {
      dup2(out[1], 2);
    } else if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
      dup2(null, 2);
    }
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
  setpgid(pid, pid);  // also here, so that the kill below cannot come before the child's own call
  close(out[1]);

  const Clock::time_point deadline = Clock::now() + limit;
  bool timedOut = false;
  char buf[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the end of its output
    run.output.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  // Output still open at the limit is a time-out too, even when the child itself has ended (a
  // process it started holds the pipe): the whole group goes.
  if (timedOut) kill(-pid, SIGKILL);
  const std::optional<int> status = waitChild(pid, deadline, /*group=*/true);
  if (timedOut || !status) {
    run.failure = "timed out after " + std::to_string(limit.count()) + " s: " + command;
  } else if (WIFEXITED(*status)) {
    run.status = WEXITSTATUS(*status);
  } else if (WIFSIGNALED(*status)) {
    run.failure = "killed by signal " + std::to_string(WTERMSIG(*status)) + ": " + command;
  }
  return run;
}

}  // namespace testing_support
