// Progress store speed. Each read is a digest and a decryption, with no cache; the goal is at least
// 200,000 reads a second, so the reads the run HUD makes each frame cost under 1 % of 16.7 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "persistence/keys.h"
#include "persistence/progress_store.h"
#include "platform/core/log.h"
#include "platform/services/prefs.h"
#include "platform/services/sqlite_prefs.h"

namespace {

struct Fixture {
  Fixture() {
    log.setEcho(false);
    store.setInt("Coins", 123456);
    store.setFloat("HighScore", 4321.5f);
    store.setInt("Potatos", 3);
    // The rest of a long-played store, so lookups search a realistic table.
    for (const auto& k : persistence::kProgressKeys)
      if (!store.hasKey(k.name)) store.setInt(k.name, 1);
  }
  platform::Log log;
  platform::MemoryPrefs prefs;
  persistence::ProgressStore store{prefs, log, "0123456789abcdef0123456789abcdef01234567"};
};

void BM_ReadInt(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(f.store.getInt("Coins"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadInt);

void BM_ReadFloat(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(f.store.getFloat("HighScore"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFloat);

void BM_WriteInt(benchmark::State& state) {
  Fixture f;
  int coins = 0;
  for (auto _ : state) f.store.setInt("Coins", ++coins);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteInt);

// One frame of the run HUD while the runner dies: the best score for the new-best flash and the
// potatoes twice for the death handling, plus the menu's coin label.
void BM_HudFrameReads(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.store.getFloat("HighScore"));
    benchmark::DoNotOptimize(f.store.getInt("Potatos"));
    benchmark::DoNotOptimize(f.store.getInt("Potatos"));
    benchmark::DoNotOptimize(f.store.getInt("Coins"));
  }
  // The reads' time as a per cent of a 16.7 ms frame (the library labels inverted rates "s").
  state.counters["pct_of_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.0167 / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HudFrameReads);

// A purchase on the desktop store: two writes and the frame's commit to the SQLite file.
void BM_PurchaseFrameCommit(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "spudrun-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no scratch folder");
    return;
  }
  {
    platform::Log log;
    log.setEcho(false);
    platform::SqlitePrefs prefs(dir, log);
    persistence::ProgressStore store(prefs, log, "0123456789abcdef0123456789abcdef01234567");
    int n = 0;
    for (auto _ : state) {
      store.setInt("Coins", ++n);
      store.setInt("Character2", n & 1);
      prefs.commitFrame();
    }
  }
  std::filesystem::remove_all(dir);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PurchaseFrameCommit);

}  // namespace

BENCHMARK_MAIN();
