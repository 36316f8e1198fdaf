// Kill trials: the headless game, on a data folder of its own, runs deaths, save-mes (a potato
// spent) and game overs (coins banked) one after another and is killed (SIGKILL) at a random
// moment. After every kill the store must pass the integrity check, open as it is (nothing moved
// aside), decode every entry by its type, and hold no less than before: coins, best score and
// collection counts never go back.
//
// Trials scale with the machine: ten per core, at most 100, run by one worker per four cores
// (one to four), each on its own folder; so 20 trials on two cores and 100 on ten or more. The
// sanitizer build runs the game some fifteen times slower and takes a fifth of that (at least 4).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "persistence/keys.h"
#include "persistence/progress_store.h"
#include "platform/services/sqlite_prefs.h"
#include "support/child_process.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace fs = std::filesystem;
using testing_support::QuietLog;
using testing_support::ScratchDir;

namespace {

constexpr const char* kDevice = "crash-trials";
// Frames of one run: about ten game overs.
constexpr int kFrames = 4000;
// A whole run takes seconds, a minute or so under the sanitizer on a busy machine.
constexpr std::chrono::seconds kWholeRunLimit{300};

// What must never go back.
struct Progress {
  int coins = 0;
  float best = 0;
  std::map<std::string, int> counts;
};

// Deaths happen on their own; the script takes every save-me offer and every chance to play again.
fs::path writeScript(const fs::path& folder) {
  const fs::path file = folder / "taps.txt";
  std::ofstream out(file);
  for (int f = 30; f < kFrames; f += 40)
    out << f << " tap SaveButton\n" << f + 20 << " tap GameOverRestart\n";
  return file;
}

pid_t start(const fs::path& home, const fs::path& data, const fs::path& script) {
  const std::string bin = std::string(std::getenv("SPUDRUN_BINARY_DIR")) + "/spudrun";
  std::vector<std::string> args = {
      bin,           "--headless",    "--frames",   std::to_string(kFrames),
      "--input",     script.string(), "--data-dir", data.string(),
      "--device-id", kDevice,         "--set",      "Potatos=3",
      "--scene",     "FarmWorld"};
  std::vector<std::string> env = {"HOME=" + home.string()};
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("HOME=", 0) != 0 &&
        std::string_view(*e).rfind("XDG_DATA_HOME=", 0) != 0)
      env.emplace_back(*e);
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, bin.c_str(), &quiet, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&quiet);
  return pid;
}

std::string integrity(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return verdict;
}

// The store as the next launch finds it, or why it is not whole.
std::optional<Progress> inspect(const fs::path& data, std::string& why) {
  if (const std::string v = integrity(data / platform::SqlitePrefs::kFileName); v != "ok") {
    why = "integrity check: " + v;
    return std::nullopt;
  }
  QuietLog log;
  platform::SqlitePrefs prefs(data, log);
  if (prefs.movedAside() || prefs.mode() != platform::SqlitePrefs::Mode::Writing) {
    why =
        "the store did not open its file as it is: " + (log.lines().empty() ? "" : log.lines()[0]);
    return std::nullopt;
  }
  persistence::ProgressStore store(prefs, log, kDevice);
  for (const persistence::KeyInfo& k : persistence::kProgressKeys) {
    if (!store.hasKey(k.name)) continue;
    // An entry that decodes reads the same whatever the fallback.
    bool whole = true;
    switch (k.type) {
      case persistence::KeyType::Int:
        whole = store.getInt(k.name, -1) == store.getInt(k.name, -2);
        break;
      case persistence::KeyType::Float:
        whole = store.getFloat(k.name, -1) == store.getFloat(k.name, -2);
        break;
      case persistence::KeyType::Text:
        whole = store.getString(k.name, "a") == store.getString(k.name, "b");
        break;
    }
    if (!whole) {
      why = "\"" + std::string(k.name) + "\" does not decode";
      return std::nullopt;
    }
  }
  Progress p;
  p.coins = store.getInt(persistence::keys::Coins);
  p.best = store.getFloat(persistence::keys::HighScore);
  for (const auto& item : persistence::kItemKeys)
    p.counts[std::string(item.count)] = store.getInt(item.count);
  return p;
}

std::string wentBack(const Progress& before, const Progress& after) {
  if (after.coins < before.coins)
    return "coins " + std::to_string(before.coins) + " -> " + std::to_string(after.coins);
  if (after.best < before.best)
    return "best " + std::to_string(before.best) + " -> " + std::to_string(after.best);
  for (const auto& [key, n] : before.counts)
    if (after.counts.at(key) < n)
      return key + " " + std::to_string(n) + " -> " + std::to_string(after.counts.at(key));
  return {};
}

struct Worker {
  int trials = 0;
  unsigned seed = 0;
  // Filled in by run():
  std::vector<std::string> faults;
  int killed = 0;
  int gameOvers = 0;
  Progress last;

  void note(const std::string& fault) { faults.push_back(fault); }

  void run() {
    ScratchDir home;
    const fs::path data = home / "data";
    const fs::path script = writeScript(home.path());
    std::mt19937 random(seed);

    // One whole run first: how long a run takes here, and proof that it banks coins.
    const auto t0 = std::chrono::steady_clock::now();
    int status = 0;
    pid_t pid = start(home.path(), data, script);
    if (pid < 0) {
      note("cannot start spudrun");
      return;
    }
    const auto ended = testing_support::waitChild(pid, t0 + kWholeRunLimit);
    if (!ended) {
      note("a whole run timed out after " + std::to_string(kWholeRunLimit.count()) + " s");
      return;
    }
    if (!WIFEXITED(*ended) || WEXITSTATUS(*ended) != 0) {
      note("a whole run failed");
      return;
    }
    const double whole =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::string why;
    auto first = inspect(data, why);
    if (!first || first->coins == 0) {
      note(first ? "a whole run banked no coins" : "after a whole run: " + why);
      return;
    }
    last = *first;

    std::uniform_real_distribution<double> moment(0.0, whole);
    for (int t = 0; t < trials; ++t) {
      const double at = moment(random);
      pid = start(home.path(), data, script);
      if (pid < 0) {
        note("cannot start spudrun");
        return;
      }
      std::this_thread::sleep_for(std::chrono::duration<double>(at));
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      killed += WIFSIGNALED(status) ? 1 : 0;
      if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        note("trial " + std::to_string(t) + ": exit " + std::to_string(WEXITSTATUS(status)));
        continue;
      }
      const std::string trace =
          "trial " + std::to_string(t) + ", killed after " + std::to_string(at) + " s: ";
      auto now = inspect(data, why);
      if (!now) {
        note(trace + why);
        return;
      }
      if (const std::string back = wentBack(last, *now); !back.empty()) note(trace + back);
      gameOvers += now->coins > last.coins;
      last = *now;
    }
  }
};

// The cores this process may run on (a CPU set or a container may allow fewer than the machine
// has).
unsigned usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

TEST(CrashConsistency, KilledAtRandomMomentsTheStoreIsWholeAndNothingGoesBack) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  const unsigned cores = usableCores();
#if defined(__SANITIZE_ADDRESS__)
  const int trials = static_cast<int>(std::max(4u, std::min(100u, 10 * cores) / 5));
#else
  const int trials = static_cast<int>(std::min(100u, 10 * cores));
#endif
  const int workers = static_cast<int>(std::clamp(cores / 4, 1u, 4u));

  std::vector<Worker> work(static_cast<std::size_t>(workers));
  for (int i = 0; i < workers; ++i) {
    work[static_cast<std::size_t>(i)].trials = trials / workers + (i < trials % workers ? 1 : 0);
    work[static_cast<std::size_t>(i)].seed = 1234u + static_cast<unsigned>(i);
  }
  std::vector<std::thread> threads;
  for (auto& w : work) threads.emplace_back([&w] { w.run(); });
  for (auto& t : threads) t.join();

  int killed = 0, banked = 0;
  for (const auto& w : work) {
    for (const auto& fault : w.faults) ADD_FAILURE() << fault;
    killed += w.killed;
    banked += w.gameOvers;
  }
  std::printf(
      "crash trials: %d on %d workers (%u cores), %d killed mid-run, %d banked coins since the "
      "trial before; nothing lost\n",
      trials, workers, cores, killed, banked);
  EXPECT_GT(killed, trials / 2) << "most kills land while the game runs";
  EXPECT_GT(banked, 0) << "some kills come after a game over was saved";
}
