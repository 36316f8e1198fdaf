// The spudrun command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/services/clock.h"

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  std::string scene;  // empty: the game's first scene
  std::uint64_t frames = 600;
  float dt = 1.0f / 60.0f;
  std::uint64_t seed = 1;
  // Headless runs repeat with the default seed; a window without --seed draws a fresh one.
  bool seedGiven = false;
  std::string inputFile;
  std::string dataDir;
  std::string deviceId;
  std::vector<std::pair<std::string, std::string>> sets;  // --set KEY=VALUE, in order
  bool dumpState = false;
  bool autoplay = false;
  bool stats = false;
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  std::optional<platform::DateTime> now;  // --now: replaces the device clock for the run
  std::string recordFile;                 // --record: each run's code as it ends
  std::string replayFile;                 // --replay: replay this code, print its outcome
  std::string raceFile;                   // --race: race this code's ghost in its world
  std::uint32_t hashEvery = 0;  // --hash-every: with --replay, the state's hash every N steps
  // --server: the games service ("" for none). Without it the window uses the build's address
  // and a headless run none.
  std::optional<std::string> server;
};

// The options, or the reason they are wrong.
std::variant<Options, std::string> parseArgs(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
