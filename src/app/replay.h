// Replaying a run record, and starting a world from one. A replay depends on nothing of the
// device: an in-memory progress store holding the record's starting state, a fixed clock, no
// sound device, the record's seed for every stream of the run, the world loaded directly.
//
// For a ghost race: replay(record, {.afterStep = ...}) steps the recorded run ahead of time and
// hands over the engine after each step (runnerPath() collects the runner's position by step);
// startWorld() starts a live engine's next world from a record's seed, world and starting
// state, so the race runs on the ghost's track.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/mathx.h"
#include "record/recorder.h"
#include "record/run_record.h"

namespace platform {
class Engine;
}

namespace app {

struct Checkpoint {
  std::uint32_t step = 0;
  std::string hash;
};

struct ReplayOptions {
  // A checkpoint (the state dump's hash) every so many steps; 0 for none.
  std::uint32_t hashEvery = 0;
  // Called at the end of each step, `step` counting from 1.
  std::function<void(platform::Engine&, std::uint32_t step)> afterStep;
};

struct ReplayResult {
  record::Outcome outcome;  // with the hash of the dump at the last step
  std::vector<Checkpoint> checkpoints;
};

// An engine made as a replay needs it: the game's scenes, services in memory, a fixed clock.
std::unique_ptr<platform::Engine> replayEngine(std::uint64_t seed);
// Makes the engine's next world the record's: the store takes the record's upgrade levels,
// potatoes and character, the run state the flags the record starts with, the run its seed;
// the world loads at the next step.
void startWorld(platform::Engine& engine, const record::RunRecord& record);
ReplayResult replay(const record::RunRecord& record, const ReplayOptions& options = {});
// The runner's position at the end of each step of the run: index 0 is step 1.
std::vector<platform::Vec3> runnerPath(const record::RunRecord& record);
// {"score":…,"coins":…,"distance":…,"steps":…,"hash":"…"}
std::string replayLine(const record::Outcome& outcome);

}  // namespace app
