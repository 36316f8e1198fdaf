// Frame time of a running world whose progress file another process holds: a second program has
// a write transaction open on prefs.sqlite3 the whole time, and every frame writes progress (as a
// coin streak does). The frame's commit must not wait for that lock: held and free should cost
// about the same, far below a 16.7 ms frame. Real time, since a wait for a lock costs no CPU.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "persistence/progress.h"
#include "persistence/progress_store.h"
#include "persistence/setup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/headless.h"
#include "platform/services/service_pump.h"
#include "platform/services/sqlite_prefs.h"
#include "scenes/register.h"
#include "scenes/world/world_scene.h"

namespace {

// Another program: holds a write transaction on the file until the pipe closes.
class Holder {
 public:
  explicit Holder(const std::filesystem::path& file) {
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(hold[1]);
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      const char ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
      if (write(ready[1], &ok, 1) != 1) _exit(1);
      char byte;
      while (read(hold[0], &byte, 1) > 0) {
      }
      _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    release_ = hold[1];
    char ok = 0;
    held_ = read(ready[0], &ok, 1) == 1 && ok;
    close(ready[0]);
  }
  ~Holder() {
    if (release_ >= 0) close(release_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

void BM_WorldFrameWithProgressWrites(benchmark::State& state) {
  const bool held = state.range(0) != 0;
  std::string dir = (std::filesystem::temp_directory_path() / "spudrun-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no scratch folder");
    return;
  }
  {
    platform::Log seedLog;
    seedLog.setEcho(false);
    platform::SqlitePrefs seed(dir, seedLog);
    seed.setInt("seed", 1);
  }
  {
    std::unique_ptr<Holder> other;
    if (held) {
      other =
          std::make_unique<Holder>(std::filesystem::path(dir) / platform::SqlitePrefs::kFileName);
      if (!other->held()) {
        state.SkipWithError("the other process could not take the lock");
        return;
      }
    }
    platform::Engine engine({.seed = 1, .logToStderr = false});
    // The stand-in services over the file, with ads that never load.
    platform::ServiceSet services = platform::standInServices();
    services.prefs = std::make_unique<platform::SqlitePrefs>(dir, engine.log());
    services.ads = std::make_unique<platform::FakeAds>();
    services.device = std::make_unique<platform::FixedDevice>("bench-device");
    persistence::setUpServices(engine, std::move(services));
    auto& prefs = engine.services().need<platform::PrefsStore>();
    auto& store = persistence::progress(engine);
    scenes::registerAll(engine);
    // The bot keeps the run going, so every frame is a running world's.
    scenes::enableAutoplay(engine);
    platform::HeadlessRunner runner(engine, 1.0f / 60.0f, 540, 960);
    engine.scenes().load("FarmWorld");
    runner.run(10);

    int coins = 0;
    for (auto _ : state) {
      store.setInt("Coins", ++coins);
      runner.step();
    }
    state.counters["unsaved"] = prefs.canSave() ? 0 : 1;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WorldFrameWithProgressWrites)
    ->ArgName("held")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
