// The headless front end: a fixed frame time, a screen of a set size, scripted input, no window.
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
  // Hook run before each frame's events are applied (tests poke the input model here).
  void setBeforeFrame(std::function<void(Engine&, std::uint64_t)> fn) {
    beforeFrame_ = std::move(fn);
  }

  // Runs one frame; the frame about to run is engine.frame() + 1.
  void step();
  void run(std::uint64_t frames);
  float dt() const { return dt_; }

 private:
  void apply(const ScriptEvent& ev);
  Engine& engine_;
  float dt_;
  InputScript script_;
  std::size_t next_ = 0;
  Locator locator_;
  std::function<void(Engine&, std::uint64_t)> beforeFrame_;
};

}  // namespace platform
