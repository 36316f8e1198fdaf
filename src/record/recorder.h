// Records every run the engine plays: from a world's first step to its game over, to the
// world's end (a restart, the menu) or to the program's end, whichever comes first. The input
// is taken as the simulation took it (the runner's swipes, the clicks from input); what the
// run starts from is read as the world starts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "record/run_record.h"

namespace platform {
class Engine;
}

namespace record {

// What a finished run came to.
struct Outcome {
  int score = 0;  // as the game over shows it: the rounded distance with a 0 after it
  int coins = 0;
  float distance = 0;
  std::uint32_t steps = 0;
  // Of the state dump at the run's last step, when the run ended at one (not at a switch).
  std::optional<std::string> hash;
  // It ended in its game over (not at a switch or the program's end).
  bool over = false;
};

// The game-over score of a distance: rounded, halves away from zero, times ten.
int scoreOf(float distance);
// The state dump's hash (its JSON text, hashed with SHA-256): the same in every build.
std::string stateHash(platform::Engine& engine);
Outcome outcomeNow(platform::Engine& engine, std::uint32_t steps, bool withHash);

class RunRecorder {
 public:
  using Ended = std::function<void(const RunRecord&, const Outcome&)>;
  // Joins the engine (one recorder each) until destroyed; `ended` hears each finished run.
  RunRecorder(platform::Engine& engine, Ended ended);
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // The run under way ends here (the program is closing mid-run).
  void finish();
  bool recording() const { return active_; }
  const RunRecord& current() const { return record_; }
  // Used by the engine-side hooks.
  void stepEnded();
  void worldLoaded(const std::string& scene);

 private:
  void begin(const std::string& world);
  void end(bool withHash);
  std::uint32_t step() const;

  platform::Engine& engine_;
  Ended ended_;
  RunRecord record_;
  bool active_ = false;
  std::uint64_t firstFrame_ = 0;
  int loadedHandler_ = -1;
};

}  // namespace record
