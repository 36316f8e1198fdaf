// What the service's tests share: run codes that replay to a game over (made here by replaying
// a record of the game's own simulation, so they stay valid as the game changes), programs run
// in the background on loopback ports (a real redis-server, spudrun-server), bounded waits.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/replay.h"
#include "platform/core/engine.h"
#include "record/recorder.h"
#include "record/run_record.h"
#include "run/run_input.h"
#include "scenes/world/world_scene.h"
#include "server/redis_store.h"

extern char** environ;

namespace server_tests {

using Clock = std::chrono::steady_clock;

// The step of the record's game over, replaying at most its `steps`; 0 for none.
inline std::uint32_t gameOverStep(const record::RunRecord& r) {
  std::uint32_t over = 0;
  app::replay(r, {.hashEvery = 0, .afterStep = [&](platform::Engine& e, std::uint32_t step) {
                    if (over == 0 && run::runInput(e).over) over = step;
                  }});
  return over;
}

// A run of no input from `seed`: the runner meets the first obstacle and the run is over. The
// record ends at that step, as the game's recorder ends it.
inline record::RunRecord noInputRun(std::uint64_t seed, const std::string& world = "FarmWorld") {
  record::RunRecord r;
  r.seed = seed;
  r.world = world;
  r.start.character = 1;
  r.steps = 3000;
  r.steps = gameOverStep(r);
  EXPECT_GT(r.steps, 0u) << "a run without input from seed " << seed << " never ended";
  return r;
}

inline std::string noInputCode(std::uint64_t seed, const std::string& world = "FarmWorld") {
  return record::toCode(noInputRun(seed, world));
}

// A run that dies with a potato, takes the save-me, and dies again for good.
inline record::RunRecord saveMeRun(std::uint64_t seed) {
  record::RunRecord r;
  r.seed = seed;
  r.world = "FarmWorld";
  r.start.character = 1;
  r.start.potatoes = 1;
  r.steps = 3000;
  std::uint32_t offered = 0;
  app::replay(r, {.hashEvery = 0, .afterStep = [&](platform::Engine& e, std::uint32_t step) {
                    platform::GameObject* panel = e.find("SaveLifePanel");
                    if (offered == 0 && panel && panel->activeInHierarchy()) offered = step;
                  }});
  EXPECT_GT(offered, 0u) << "the save-me was never offered";
  r.addClick(offered + 10, {"SaveButton", 0});
  r.steps = 6000;
  r.steps = gameOverStep(r);
  EXPECT_GT(r.steps, offered + 10) << "the saved run never ended";
  return r;
}

// A run the soak bot plays for `playing` steps (unless it dies before), then lets go of: it ends
// at the next obstacle, in a game over, as a player's run does.
inline record::RunRecord botRun(std::uint64_t seed, std::uint32_t playing,
                                const std::string& world = "FarmWorld") {
  std::unique_ptr<platform::Engine> engine = app::replayEngine(seed);
  scenes::enableAutoplay(*engine);
  std::optional<record::RunRecord> played;
  {
    record::RunRecorder recorder(*engine, [&](const record::RunRecord& r, const record::Outcome&) {
      if (!played) played = r;
    });
    record::RunRecord start;
    start.seed = seed;
    start.world = world;
    start.start.character = 1;
    app::startWorld(*engine, start);
    for (std::uint32_t i = 0; i < playing && !played; ++i) engine->step();
    recorder.finish();
  }
  EXPECT_TRUE(played.has_value()) << "the bot's run from seed " << seed << " was not recorded";
  if (!played) return {};
  record::RunRecord r = *played;
  if (r.steps >= playing) {
    r.steps = playing + 6000;
    r.steps = gameOverStep(r);
    EXPECT_GT(r.steps, playing) << "the bot's run from seed " << seed << " never ended";
  }
  return r;
}

// A free TCP port on 127.0.0.1 (the kernel's pick; free when asked).
inline int freePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t size = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
  close(s);
  return ntohs(a.sin_port);
}

// One inline command to the Redis on `port` (words without blanks), behind the store's back:
// its reply's first line, or a bulk reply's whole text (INFO), read within bounds of size and
// time.
inline std::string redisInline(int port, const std::string& command) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  const timeval wait{2, 0};
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  std::string text;
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    const std::string line = command + "\r\n";
    if (write(s, line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
      char buffer[4096];
      for (ssize_t n; text.size() < (1 << 20) && (n = read(s, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
        const std::size_t end = text.find("\r\n");
        if (end == std::string::npos) continue;
        if (text[0] != '$') {
          text.resize(end);
          break;
        }
        const std::size_t length = std::strtoul(text.c_str() + 1, nullptr, 10);
        if (text.size() >= end + 2 + length) {
          text = text.substr(end + 2, length);
          break;
        }
      }
    }
  }
  close(s);
  return text;
}

// A program in the background, its standard error into `errors`; stopped (SIGTERM, SIGKILL
// after five seconds) when this goes.
class Background {
 public:
  Background(const std::vector<std::string>& argv, const std::filesystem::path& errors) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = argv;
    std::vector<char*> raw;
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    if (posix_spawnp(&pid_, raw[0], &files, nullptr, raw.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    EXPECT_GT(pid_, 0) << "cannot start " << argv[0];
  }
  ~Background() { stop(); }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  // Stops it; its exit status (-1 when it had to be killed).
  int stop() {
    if (!running()) return status_;
    kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (running()) {
      if (Clock::now() >= deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        status_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
  }
  pid_t pid() const { return pid_; }
  // Reaps it once it has ended, keeping its exit status.
  bool running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) return true;
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
  }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// Debian's redis-server on a loopback port of its own, keeping nothing on disk. A port taken
// between its pick and the server's start is tried again on another; a Redis that answers on it
// must be this one (its process id), not another's that got there first.
class RedisProcess {
 public:
  explicit RedisProcess(const std::filesystem::path& folder) {
    for (int attempt = 0; attempt < 3 && !ready_; ++attempt) {
      port_ = freePort();
      process_ = std::make_unique<Background>(
          std::vector<std::string>{"redis-server", "--port", std::to_string(port_), "--bind",
                                   "127.0.0.1", "--save", "", "--appendonly", "no", "--dir",
                                   folder.string()},
          folder / "redis.err");
      const auto deadline = Clock::now() + std::chrono::seconds(10);
      while (Clock::now() < deadline && process_->running()) {
        const std::string info = redisInline(port_, "INFO server");
        if (info.find("process_id:" + std::to_string(process_->pid()) + "\r") !=
            std::string::npos) {
          ready_ = true;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    if (!ready_) ADD_FAILURE() << "redis-server did not answer on a port of its own within 10 s";
  }
  std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  bool ready() const { return ready_; }

 private:
  int port_ = 0;
  std::unique_ptr<Background> process_;
  bool ready_ = false;
};

}  // namespace server_tests
