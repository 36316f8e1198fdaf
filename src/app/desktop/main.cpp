// spudrun: plays the game in a window, or runs it headless for tests and tools.
#include <cstdio>
#include <iostream>
#include <random>

#include "app/cli.h"
#include "app/online.h"
#include "app/race.h"
#include "app/replay.h"
#include "app/run_files.h"
#include "app/services_setup.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/folder_lock.h"
#include "platform/services/http.h"
#include "platform/systems/showcase.h"
#include "platform/systems/ui.h"
#include "record/recorder.h"
#include "scenes/race.h"
#include "scenes/register.h"
#include "scenes/world/asset_cache.h"
#include "scenes/world/world_scene.h"

#ifdef SPUDRUN_DESKTOP
#include "platform/sdl/desktop_session.h"
#include "platform/sdl/message_box.h"
#endif

#if defined(SPUDRUN_DESKTOP) && defined(__SANITIZE_ADDRESS__)
// Read by the leak checker of the sanitizer build: libdbus, which SDL opens for the desktop
// session, keeps one buffer of its own past SDL's shutdown, and this SDL offers no call that
// frees it. Nothing else is let through.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace {

int fail(const std::string& message, bool showUsage) {
  std::fprintf(stderr, "spudrun: %s\n", message.c_str());
  if (showUsage) std::fputs(app::usage().c_str(), stderr);
  return 2;
}

// One data folder, one game: a second copy would bank its coins over the first one's. Returns the
// message that stops this copy, or none; the lock lasts as long as `lock`.
std::optional<std::string> claimDataFolder(const app::Options& o,
                                           std::optional<platform::FolderLock>& lock) {
  const std::optional<std::filesystem::path> folder = app::dataFolder(o);
  if (!folder) return std::nullopt;
  lock.emplace(*folder);
  if (lock->state() != platform::FolderLock::State::InUse) return std::nullopt;
  return "the data folder " + folder->string() +
         " is in use by another copy of spudrun; close that one first";
}

// Exit status 1: the game itself is fine, but this copy may not run now.
int inUse(const std::string& message) {
  std::fprintf(stderr, "spudrun: %s\n", message.c_str());
  return 1;
}

std::string firstScene(const app::Options& o) {
  return o.scene.empty() ? scenes::firstScene() : o.scene;
}

// The set-up both front ends share, in order: the game's scenes, the scene to open, the services,
// --set and the bot. False with a message stops the start.
bool prepare(platform::Engine& engine, const app::Options& o, std::string& error) {
  scenes::registerAll(engine);
  // The renderer's own scene: headless it runs with nothing drawn, as every scene does there.
  platform::registerShowcase(engine);
  if (!engine.scenes().has(firstScene(o))) {
    error = "unknown scene '" + firstScene(o) + "'";
    return false;
  }
  if (!app::setupServices(engine, o, error)) return false;
  if (!app::applySets(engine, o, error)) return false;
  app::setupOnline(engine, app::serverFor(o));
  if (o.autoplay) scenes::enableAutoplay(engine);
  return true;
}

std::uint64_t freshSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// --replay FILE: one JSON line of what the run came to (with --hash-every, a line per
// checkpoint before it); a code that cannot be replayed exits 2 saying why.
int runReplay(const app::Options& o) {
  std::string why;
  const std::optional<std::string> code = app::readCodeFile(o.replayFile, why);
  if (!code) return fail(why, false);
  auto decoded = record::fromCode(*code);
  if (auto* err = std::get_if<record::CodeError>(&decoded)) return fail(err->message, false);
  const app::ReplayResult r = app::replay(std::get<record::RunRecord>(decoded),
                                          {.hashEvery = o.hashEvery, .afterStep = {}});
  for (const app::Checkpoint& c : r.checkpoints)
    std::cout << "{\"step\":" << c.step << ",\"hash\":\"" << c.hash << "\"}\n";
  std::cout << app::replayLine(r.outcome) << std::endl;
  return 0;
}

// --race FILE: the code's ghost, replayed ahead of time, or (in `error`) why there is none.
scenes::GhostPtr raceGhost(const app::Options& o, std::string& error) {
  if (o.raceFile.empty()) return nullptr;
  const std::optional<std::string> code = app::readCodeFile(o.raceFile, error);
  if (!code) return nullptr;
  auto ghost = app::readGhost(*code);
  if (auto* why = std::get_if<std::string>(&ghost)) {
    error = *why;
    return nullptr;
  }
  return std::get<scenes::GhostPtr>(std::move(ghost));
}

// Headless frames take no wall time; while a request to the games service is on its way, each
// frame gives it a moment, so that a loopback answer comes within a few frames.
void paceForNetwork(platform::Engine& engine, platform::HeadlessRunner& runner) {
  auto* curl = dynamic_cast<platform::CurlHttp*>(engine.services().find<platform::Http>());
  if (!curl) return;
  runner.setBeforeFrame([curl](platform::Engine&, std::uint64_t) {
    if (curl->busy()) curl->wait(20);
  });
}

int runHeadless(const app::Options& o) {
  platform::InputScript script;
  if (!o.inputFile.empty()) {
    std::string why;
    const std::optional<std::string> text = platform::InputScript::read(o.inputFile, why);
    if (!text) return fail("cannot read input script '" + o.inputFile + "': " + why, false);
    platform::ScriptError err;
    auto parsed = platform::InputScript::parse(*text, &err);
    if (!parsed)
      return fail(o.inputFile + ":" + std::to_string(err.line) + ": " + err.message, false);
    script = std::move(*parsed);
  }
  std::string error;
  const scenes::GhostPtr ghost = raceGhost(o, error);
  if (!o.raceFile.empty() && !ghost) return fail(error, false);
  std::optional<platform::FolderLock> lock;
  if (auto busy = claimDataFolder(o, lock)) return inUse(*busy);

  platform::Engine engine({.seed = o.seed, .logToStderr = true});
  if (!prepare(engine, o, error)) return fail(error, false);

  // Every run is recorded: --record writes each, and the scenes learn the last and the best of
  // the session (a race's link, "RACE YOUR BEST"). Headless keeps no run files of its own.
  app::enableRaces(engine, std::nullopt);
  std::unique_ptr<record::RunRecorder> recorder =
      app::recordRuns(engine, std::nullopt, o.recordFile);
  platform::HeadlessRunner runner(engine, o.dt);
  runner.setScript(std::move(script));
  runner.setLocator(platform::locateUiElement);
  paceForNetwork(engine, runner);
  if (ghost) {
    scenes::armRace(engine, ghost);
    engine.scenes().load(ghost->world);
  } else {
    engine.scenes().load(firstScene(o));
  }
  runner.run(o.frames);
  // A run still under way when the frames are done ends here, its code written.
  recorder->finish();
  // A run on its way to the service is answered before the program ends (bounded); one not
  // answered stays queued for the next launch.
  app::settleOnline(engine, 20);
  if (o.dumpState) std::cout << engine.dumpState().dump() << std::endl;
  return 0;
}

#ifdef SPUDRUN_DESKTOP
int runWindowed(const app::Options& o) {
  std::string raceError;
  const scenes::GhostPtr ghost = raceGhost(o, raceError);
  if (!o.raceFile.empty() && !ghost) return fail(raceError, false);
  std::optional<platform::FolderLock> lock;
  if (auto busy = claimDataFolder(o, lock)) {
    const int status = inUse(*busy);
    platform::sdl::showErrorBox("spudrun", "The game cannot start: " + *busy + ".");
    return status;
  }
  platform::sdl::DesktopConfig config;
  config.window.size = {o.width, o.height};
  config.window.fullscreen = o.fullscreen;
  // A race opens on the code's world, the rest of the game behind it.
  config.scene = ghost ? ghost->world : firstScene(o);
  // Each launch plays a new shuffle of worlds and tracks unless a seed is asked for.
  config.seed = o.seedGiven ? o.seed : freshSeed();
  config.stats = o.stats;
  config.prepare = [scene = config.scene](platform::Engine& e) { scenes::prepareScene(e, scene); };
  // Every run is recorded: the data folder keeps the last and the best; --record writes each.
  std::unique_ptr<record::RunRecorder> recorder;
  const std::optional<std::filesystem::path> folder = app::dataFolder(o);
  config.closing = [&recorder](platform::Engine&) {
    if (recorder) recorder->finish();
    recorder.reset();
  };
  return platform::sdl::runDesktop(config, [&](platform::Engine& engine, std::string& error) {
    if (!prepare(engine, o, error)) {
      error = "spudrun: " + error;
      return false;
    }
    app::enableRaces(engine, folder);
    recorder = app::recordRuns(engine, folder, o.recordFile);
    if (ghost) scenes::armRace(engine, ghost);
    return true;
  });
}
#endif

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = app::parseArgs(args);
  if (auto* err = std::get_if<std::string>(&parsed)) return fail(*err, true);
  const app::Options& o = std::get<app::Options>(parsed);
  if (o.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  if (!o.replayFile.empty()) return runReplay(o);
  if (o.headless) return runHeadless(o);
#ifdef SPUDRUN_DESKTOP
  return runWindowed(o);
#else
  return fail("this build has no window; run with --headless", false);
#endif
}
