// The game as it ships, headless at 540 x 960, opening where the player does, with the taps,
// keys and waits a player's path through the front door needs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "flow/menu.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/prefs.h"
#include "platform/services/service_pump.h"
#include "platform/systems/ui.h"
#include "scenes/register.h"
#include "scenes/ui/focus.h"
#include "support/basics.h"
#include "support/run_until.h"

namespace front_door {

using platform::Key;

// Boots an engine with a fixed seed and a progress store, opens one scene and runs its first
// frame, then drives it by named taps, keys and waits. Each input goes in through the runner's
// before-frame hook, so it takes effect only as frames are stepped. The members are built in
// order: the runner and the store both need the engine.
struct Game {
  platform::Engine engine{{.seed = 3, .logToStderr = false}};
  platform::HeadlessRunner runner{engine, 1.0f / 60.0f, 540, 960};
  persistence::ProgressStore& store;

  explicit Game(const std::function<void(persistence::ProgressStore&)>& before = {},
                const std::string& scene = scenes::firstScene())
      : store(install(engine)) {
    // The store is seeded before the scene loads, so that the scene's first frame already reads
    // these values.
    if (before) before(store);
    scenes::registerAll(engine);
    runner.setLocator(platform::locateUiElement);
    engine.scenes().load(scene);
    runner.step();
  }
  static persistence::ProgressStore& install(platform::Engine& e) {
    return fixtures::installProgress(e);
  }
  std::string scene() { return engine.scenes().activeName(); }
  // The menu's behaviour; null outside the menu.
  flow::Menu* menu() {
    for (const auto& o : engine.activeScene().objects())
      if (auto* m = o->getComponent<flow::Menu>()) return m;
    return nullptr;
  }
  // Frames until `done` holds; fails naming what it waited for.
  void waitFor(const std::string& what, const std::function<bool()>& done, int limit = 600) {
    // At 1/60 s a frame, the default 600 frames are ten seconds. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_TRUE(testing_support::runUntil(runner, done, limit, what));
  }
  void tap(const std::string& name) {
    auto at = platform::locateUiElement(engine, name);
    ASSERT_TRUE(at) << name << " is not on screen in " << scene();
    // Press and release fall in the same frame. The hook runs before every frame, so it is cleared
    // before the second step, or that would tap again.
    runner.setBeforeFrame([p = *at](platform::Engine& e, std::uint64_t) {
      e.input().pressPointer(p);
      e.input().releasePointer(p);
    });
    runner.step();
    runner.setBeforeFrame(nullptr);
    runner.step();
  }
  void key(Key k) {
    // Down in one frame and up in the next: each key costs two frames.
    runner.setBeforeFrame([k](platform::Engine& e, std::uint64_t) { e.input().keyDown(k); });
    runner.step();
    runner.setBeforeFrame([k](platform::Engine& e, std::uint64_t) { e.input().keyUp(k); });
    runner.step();
    runner.setBeforeFrame(nullptr);
  }
  bool shown(const std::string& name) { return engine.find(name) != nullptr; }
  const platform::Button* focused() {
    for (const auto& o : engine.activeScene().objects())
      if (auto* f = o->getComponent<scenes::FocusNavigator>())
        return f->ringShown() ? f->focused() : nullptr;
    return nullptr;
  }
  bool inWorld() {
    const std::string s = scene();
    // "NigthWorld" is the scene's name as spelled; correcting it here alone would stop the match.
    return s == "FarmWorld" || s == "NigthWorld" || s == "SnowWorld";
  }
};

}  // namespace front_door
