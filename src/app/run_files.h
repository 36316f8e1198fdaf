// Run codes in files: --record's file, the window's last and best runs in the data folder,
// and the file --replay reads. A code file holds the code on its first line; lines after it
// starting with '#' say what the run came to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "record/recorder.h"
#include "record/run_record.h"

namespace app {

inline constexpr const char* kLastRunFile = "last-run.code";
inline constexpr const char* kBestRunFile = "best-run.code";

// Writes the file whole or not at all (a copy beside it, renamed over it). False on failure.
bool writeCodeFile(const std::filesystem::path& file, const record::RunRecord& record,
                   const record::Outcome& outcome);
// The code a file holds, or (in `error`) why there is none.
std::optional<std::string> readCodeFile(const std::filesystem::path& file, std::string& error);
// The score a code file says its run came to, if it says one.
std::optional<int> scoreInFile(const std::filesystem::path& file);
// The window keeps the last run, and the best one: a run of a higher score replaces it. True
// when this run is now the best one kept.
bool keepRun(const std::filesystem::path& dataDir, const record::RunRecord& record,
             const record::Outcome& outcome);

}  // namespace app
