// A world scene in a headless engine: the progress store in memory, the world registered (all
// of its segments, or a chosen few), loaded and stepped at 60 frames a second (or as asked).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "flow/game_controll.h"
#include "persistence/progress_store.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/prefs.h"
#include "platform/systems/ui.h"
#include "run/controller.h"
#include "run/run_state.h"
#include "scenes/register.h"
#include "scenes/tap.h"
#include "scenes/world/world_scene.h"
#include "support/basics.h"
#include "support/parsed_script.h"
#include "support/run_until.h"

namespace scenes_test {

struct WorldRun {
  platform::Engine engine;
  platform::HeadlessRunner runner;
  persistence::ProgressStore* store = nullptr;

  // The world `theme` as it ships, or (with `segments`) a test world of the same theme whose
  // obstacle segments are only those named; `dt` is the fixed frame time.
  explicit WorldRun(const std::string& theme, std::vector<std::string> segments = {},
                    std::uint64_t seed = 1, bool autoplay = false, float dt = 1.0f / 60.0f)
      : engine({.seed = seed, .logToStderr = false}), runner(engine, dt, 540, 960) {
    store = &fixtures::installProgress(engine, fixtures::onDevice("scenes-test-device"));
    scenes::registerAll(engine);
    if (autoplay) scenes::enableAutoplay(engine);
    std::string scene = theme;
    if (!segments.empty()) {
      scene = "Test" + theme;
      scenes::registerWorld(engine, scene, theme, {std::move(segments)});
    }
    engine.scenes().load(scene);
    runner.step();
  }

  void run(int frames) { runner.run(static_cast<std::uint64_t>(frames)); }
  run::RunState& rs() { return run::runState(engine); }
  platform::GameObject& player() { return *engine.findWithTag("Player"); }
  run::Controller& controller() { return *player().getComponent<run::Controller>(); }
  platform::Vec3 at() { return player().transform().position(); }
  // Runs until the runner's z reaches `z`; fails once `limit` frames go by without it.
  [[nodiscard]] testing::AssertionResult runTo(float z, int limit = 6000) {
    return testing_support::runUntil(
        runner, [this, z] { return at().z >= z; }, limit,
        "the runner to reach z = " + std::to_string(z));
  }
  void swipe(run::Controller::SwipeDirection d) { controller().sSwipeDirection = d; }
  flow::GameControll& hud() { return *engine.find("HUD")->getComponent<flow::GameControll>(); }
  // Plays an input script from now on, its taps aimed at the named UI elements.
  void script(const std::string& text) {
    runner.setScript(testing_support::parsedScript(text));
    runner.setLocator(platform::locateUiElement);
  }
  // A finger's tap on the named element in the next frame; false when none is on screen.
  [[nodiscard]] bool tap(const std::string& name) { return tapNamed(runner, engine, name); }
};

}  // namespace scenes_test
