// spudrun: plays the game in a window, or runs it headless for tests and tools.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/cli.h"
#include "app/services_setup.h"
#include "platform/engine.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"
#include "scenes/register.h"
#include "scenes/world_scene.h"

#ifdef SPUDRUN_DESKTOP
#include "platform/sdl/desktop_session.h"
#endif

namespace {

// Status 2 marks a start that was refused, and callers return it straight out of main. Usage is
// printed only for a bad command line, not for a bad script or scene.
int fail(const std::string& message, bool showUsage) {
  std::fprintf(stderr, "spudrun: %s\n", message.c_str());
  if (showUsage) std::fputs(app::usage().c_str(), stderr);
  return 2;
}

// Everything that can be refused is checked before the scene loads, so a bad script, scene or
// setting ends the program with status 2 before any frame has run.
int runHeadless(const app::Options& o) {
  platform::InputScript script;
  if (!o.inputFile.empty()) {
    std::ifstream in(o.inputFile);
    if (!in) return fail("cannot read input script '" + o.inputFile + "'", false);
    std::stringstream text;
    text << in.rdbuf();
    platform::ScriptError err;
    auto parsed = platform::InputScript::parse(text.str(), &err);
    if (!parsed)
      return fail(o.inputFile + ":" + std::to_string(err.line) + ": " + err.message, false);
    script = std::move(*parsed);
  }

  platform::Engine engine({.seed = o.seed, .logToStderr = true});
  scenes::registerAll(engine);
  const std::string scene = o.scene.empty() ? scenes::firstScene() : o.scene;
  // Scene names are known only after registerAll, so the check follows it; a wrong name stops here
  // before the services are set up.
  if (!engine.scenes().has(scene)) return fail("unknown scene '" + scene + "'", false);

  std::string error;
  if (!app::setupServices(engine, o, error)) return fail(error, false);
  if (!app::applySets(engine, o, error)) return fail(error, false);

  if (o.autoplay) scenes::enableAutoplay(engine);

  platform::HeadlessRunner runner(engine, o.dt);
  runner.setScript(std::move(script));
  runner.setLocator(platform::locateUiElement);
  engine.scenes().load(scene);
  // The default options, 600 frames of 1/60 s, come to 10 seconds of game time.
  runner.run(o.frames);
  // The dump goes to stdout while errors and the log use stderr, so a tool can read the state
  // alone.
  if (o.dumpState) std::cout << engine.dumpState().dump() << std::endl;
  return 0;
}

#ifdef SPUDRUN_DESKTOP
int runWindowed(const app::Options& o) {
  platform::sdl::DesktopConfig config;
  config.window.size = {o.width, o.height};
  config.window.fullscreen = o.fullscreen;
  config.scene = o.scene.empty() ? scenes::firstScene() : o.scene;
  config.seed = o.seed;
  config.stats = o.stats;
  // The callback borrows o, which main keeps alive until runDesktop has returned. It follows the
  // headless order: scenes, services, --set values, then the bot. On failure the reason is left in
  // error.
  return platform::sdl::runDesktop(config, [&o](platform::Engine& engine, std::string& error) {
    scenes::registerAll(engine);
    if (!app::setupServices(engine, o, error)) {
      error = "spudrun: " + error;
      return false;
    }
    if (!app::applySets(engine, o, error)) {
      error = "spudrun: " + error;
      return false;
    }
    if (o.autoplay) scenes::enableAutoplay(engine);
    return true;
  });
}
#endif

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = app::parseArgs(args);
  // The message is ruled out first, since std::get on the wrong alternative throws.
  if (auto* err = std::get_if<std::string>(&parsed)) return fail(*err, true);
  const app::Options& o = std::get<app::Options>(parsed);
  if (o.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  if (o.headless) return runHeadless(o);
#ifdef SPUDRUN_DESKTOP
  return runWindowed(o);
#else
  return fail("this build has no window; run with --headless", false);
#endif
}
