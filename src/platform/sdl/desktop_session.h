// Everything a played game needs around the engine: the window, the renderer, the sound card,
// the input events and the screen capture, put together in the order they depend on each other
// and taken apart in reverse.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/gl/renderer.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/event_bridge.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/startup_times.h"
#include "platform/sdl/window.h"

namespace platform::sdl {

struct DesktopConfig {
  WindowConfig window;
  std::string scene;  // loaded first
  std::uint64_t seed = 1;
  bool stats = false;  // log frame figures once a second
  bool logToStderr = true;
  // Called on the new engine before the window opens, to set the first scene's heavy work going
  // on worker threads while the window and its GL driver start (they take the longest).
  std::function<void(Engine&)> prepare;
  // Called once the loop ends, while the engine and the window are still there.
  std::function<void(Engine&)> closing;
};

// Registers the game's scenes and services on the new engine; false with a message stops the
// start. The session sets the screen capture after it, so the window's capture wins.
using DesktopSetup = std::function<bool(Engine&, std::string& error)>;

// How a start failed: 1 for no window (no display), 2 for anything else.
struct DesktopError {
  int exitCode = 0;
  std::string message;
};

class DesktopSession {
 public:
  static std::unique_ptr<DesktopSession> open(const DesktopConfig& config,
                                              const DesktopSetup& setup, DesktopError& error);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  Engine& engine() { return *engine_; }
  Window& window() { return *window_; }
  gl::Renderer& renderer() { return *renderer_; }
  AudioDevice& audio() { return *audio_; }

  // Takes the waiting window events into the engine's input; false once the player closed the
  // window or the game asked to quit.
  bool pumpEvents();
  // One engine frame of `dt` real seconds, drawn into the back buffer (not shown yet).
  // One drawn frame of `dt` seconds; returns the steps it ran.
  int step(float dt);
  // Shows the drawn frame.
  void present();
  // The player sees the game end at once: the window goes and the sound stops, before the
  // teardown (closing the sound card, the store, the GL objects), which can take its time.
  // The session's end does it as well.
  void close();

  bool paused() const { return bridge_.paused(); }
  // The start's phases; complete once the first frame has been presented.
  const StartupTimes& startup() const { return startup_; }

 private:
  using Clock = std::chrono::steady_clock;
  DesktopSession() = default;
  void resized();

  std::unique_ptr<Window> window_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<gl::Renderer> renderer_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<Gamepads> gamepads_;
  EventBridge bridge_;
  int vSyncApplied_ = -1;
  // The start's clock: the last phase's end, and whether the first frame is still to come.
  StartupTimes startup_;
  Clock::time_point phaseEnd_;
  int loadedHandler_ = 0;
  bool starting_ = true;
  double sincePhase();
};

// The played game: opens a session and runs frames on real time, at the engine's target frame
// rate and vertical sync, until the window closes. Returns the exit code; a failure to start
// is printed to stderr.
int runDesktop(const DesktopConfig& config, const DesktopSetup& setup);

}  // namespace platform::sdl
