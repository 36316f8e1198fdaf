// Wires the platform services (stores, device, clock, ...) into an engine for a run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/cli.h"

namespace platform {
class Engine;
}

namespace app {

// The data folder the run keeps its files in; none for a headless run without --data-dir.
std::optional<std::filesystem::path> dataFolder(const Options& options);
// Returns false with a message when a service cannot be set up as asked.
bool setupServices(platform::Engine& engine, const Options& options, std::string& error);
// Applies --set KEY=VALUE before the first frame.
bool applySets(platform::Engine& engine, const Options& options, std::string& error);

}  // namespace app
