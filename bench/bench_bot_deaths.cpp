// The autoplay bot's deaths per game minute at 20, 30 and 60 frames a second: the same game
// minute at every rate, since the game steps by 1/60 s whatever the display does.
#include <cstdio>
#include <cstdlib>

#include "app/replay.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "record/recorder.h"
#include "run/run_input.h"
#include "scenes/world/world_scene.h"

int main(int argc, char** argv) {
  // Runs of ten game minutes each, per rate (more with an argument).
  const int runs = argc > 1 ? std::atoi(argv[1]) : 12;
  constexpr double kMinutes = 10;
  const char* worlds[] = {"FarmWorld", "NigthWorld", "SnowWorld"};
  for (int fps : {20, 30, 60}) {
    int deaths = 0;
    double minutes = 0;
    for (int i = 0; i < runs; ++i) {
      auto engine = app::replayEngine(static_cast<std::uint64_t>(100 + i));
      scenes::enableAutoplay(*engine);
      int overs = 0;
      record::RunRecorder recorder(*engine,
                                   [&](const record::RunRecord&, const record::Outcome&) {});
      platform::HeadlessRunner frames(*engine, 1.0f / static_cast<float>(fps));
      engine->scenes().load(worlds[i % 3]);
      const auto total = static_cast<std::uint64_t>(kMinutes * 60 * fps);
      bool wasOver = false;
      for (std::uint64_t f = 0; f < total; ++f) {
        frames.step();
        const bool over = run::runInput(*engine).over;
        if (over && !wasOver) ++overs;
        wasOver = over;
      }
      deaths += overs;
      minutes += static_cast<double>(engine->frame()) / 3600.0;
    }
    std::printf(
        "bot at %2d fps: %3d deaths in %.0f game minutes (%d runs): %.4f deaths per game minute\n",
        fps, deaths, minutes, runs, deaths / minutes);
  }
  return 0;
}
