// Ghost races for the program: run codes read and replayed ahead of time into a ghost's steps,
// the best run and the last one told to the scenes as runs end, and the recorder each front end
// keeps for that.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "record/recorder.h"
#include "record/run_record.h"
#include "scenes/race.h"

namespace platform {
class Engine;
}

namespace app {

// The recorded run replayed ahead of time: where its runner stood, its pose and its distance at
// each step of game time, in the record's character.
scenes::GhostPtr ghostOf(const record::RunRecord& record);
// The ghost of a run code, or the code's own message when it is refused.
std::variant<scenes::GhostPtr, std::string> readGhost(std::string_view code);

// Lets the engine's scenes race (scenes::startRace reads codes here). The best run to race is
// the one kept in `dataDir` (app::keepRun), or without a folder the best of this session.
void enableRaces(platform::Engine& engine, const std::optional<std::filesystem::path>& dataDir);
// A run ended: its code is the last run's (the share's race link), and the best run's when it
// beat the best so far (`best`: as keepRun decided, or by score in memory).
void runEnded(platform::Engine& engine, const record::RunRecord& record,
              const record::Outcome& outcome, std::optional<bool> best = std::nullopt);

// Records every run of the engine: each ended run is kept in `dataDir` (its last and best run
// files), written to `recordFile` when one is given, and told to the scenes (runEnded).
std::unique_ptr<record::RunRecorder> recordRuns(platform::Engine& engine,
                                                std::optional<std::filesystem::path> dataDir,
                                                std::string recordFile = {});

}  // namespace app
