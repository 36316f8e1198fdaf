// The headless front end: a fixed display frame time, a screen of a set size, scripted input,
// no window. Each frame advances the engine by the frame time in whole steps of 1/60 s.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/headless/input_script.h"

namespace platform {

class HeadlessRunner {
 public:
  // Finds the screen centre of a named UI element, for "tap" events (set by the UI system).
  using Locator = std::function<std::optional<Vec2>(Engine&, const std::string&)>;

  explicit HeadlessRunner(Engine& engine, float dt = 1.0f / 60.0f, int width = 1080,
                          int height = 1920);

  void setScript(InputScript script);
  void setLocator(Locator l) { locator_ = std::move(l); }
  // Hook run before each step's script events are applied, with the step about to run (tests
  // poke the input model here).
  void setBeforeFrame(std::function<void(Engine&, std::uint64_t)> fn) {
    beforeFrame_ = std::move(fn);
  }

  // Runs one displayed frame: the steps its time asks for (one at the default 1/60 s).
  void step();
  void run(std::uint64_t frames);
  float dt() const { return dt_; }

 private:
  void apply(const ScriptEvent& ev);
  void beforeStep();
  Engine& engine_;
  float dt_;
  InputScript script_;
  std::size_t next_ = 0;
  Locator locator_;
  std::function<void(Engine&, std::uint64_t)> beforeFrame_;
};

}  // namespace platform
