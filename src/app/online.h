// The games service for a front end: the engine's client set to an address, and each run that
// ends in its game over handed to it with the achievements that game over unlocked.
#pragma once

#include <string>

#include "app/cli.h"
#include "record/recorder.h"

namespace platform {
class Engine;
}

namespace app {

// The address a run uses: --server when given, else the build's for the window and the browser,
// none for a headless run (scripted runs stay off the network unless asked).
std::string serverFor(const Options& options);
// Sets up the engine's client (offline for an empty address).
void setupOnline(platform::Engine& engine, const std::string& server);
// A recorder's end of a run: a game over's code goes to the client's queue.
void submitRun(platform::Engine& engine, const record::RunRecord& run,
               const record::Outcome& outcome);
// After the last frame: waits up to `seconds` for what is on its way to the service to be
// answered, taking the answers; nothing new is sent. For headless runs, whose frames do not
// wait for the network.
void settleOnline(platform::Engine& engine, double seconds);

}  // namespace app
