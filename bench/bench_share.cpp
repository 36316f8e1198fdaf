// The share's one-off costs in the frame that pays them: the screenshot's PNG encoding and file
// write at the end of a frame (a phone screen and the desktop's default window), and the game
// over's extra leaderboard write in the store's commit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "persistence/setup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/capture.h"
#include "platform/services/files.h"
#include "platform/services/sqlite_prefs.h"
#include "social/local_leaderboard.h"

namespace {

// A folder of its own for one benchmark, removed afterwards.
struct Scratch {
  Scratch() {
    std::string p = (std::filesystem::temp_directory_path() / "spudrun-bench-XXXXXX").string();
    if (mkdtemp(p.data())) path = p;
  }
  ~Scratch() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// A picture that compresses like a drawn frame: smooth sky and track with fine grain in it.
platform::RgbaImage frameLike(int w, int h) {
  platform::RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto grain = static_cast<std::uint8_t>((x * 7919 + y * 104729) % 23);
      img.set(x, y,
              {static_cast<std::uint8_t>(60 + y * 120 / h + grain),
               static_cast<std::uint8_t>(90 + x * 80 / w), static_cast<std::uint8_t>(200 - grain),
               255});
    }
  return img;
}

void BM_ScreenshotToFile(benchmark::State& state) {
  Scratch dir;
  platform::Log log;
  log.setEcho(false);
  platform::DiskFiles files(dir.path, log);
  const auto img = frameLike(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    const auto png = platform::encodePng(img);
    benchmark::DoNotOptimize(files.writeAll(dir.path / "_screenshot.png", png));
  }
  state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
}
BENCHMARK(BM_ScreenshotToFile)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The game over's writes (coins, best score) with and without the run's row on the board, each
// committed as one frame.
void BM_GameOverCommit(benchmark::State& state) {
  const bool withBoard = state.range(0) != 0;
  Scratch dir;
  platform::Engine engine({.seed = 1, .logToStderr = false});
  platform::ServiceSet services = platform::standInServices();
  services.prefs = std::make_unique<platform::SqlitePrefs>(dir.path, engine.log());
  persistence::setUpServices(engine, std::move(services));
  auto& prefs = static_cast<platform::SqlitePrefs&>(engine.services().need<platform::PrefsStore>());
  for (int i = 0; i < 10; ++i) social::recordRun(engine, 100.0f + i, i, "FarmWorld");
  prefs.save();
  float score = 200;
  for (auto _ : state) {
    prefs.setInt("Coins", static_cast<int>(score));
    prefs.setFloat("HighScore", score);
    if (withBoard) social::recordRun(engine, score, 5, "SnowWorld");
    prefs.commitFrame();
    score += 1;
  }
  state.SetLabel(withBoard ? "with the board's row" : "coins and best only");
}
BENCHMARK(BM_GameOverCommit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
