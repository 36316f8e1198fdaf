// Turns SDL's events into the engine's input model: the left mouse button and the first finger
// down are the primary pointer, fingers are touches, keys and a gamepad's buttons and left stick
// map to the engine's keys. Positions become back-buffer pixels with the origin at the bottom
// left.
#pragma once

#include <optional>

#include "platform/core/input.h"
#include "platform/core/touch_router.h"
#include "platform/sdl/window_config.h"

union SDL_Event;

namespace platform::sdl {

// What an event asks of the main loop besides input.
struct EventOutcome {
  bool quit = false;
  std::optional<bool> pause;  // set when the app goes to the background (true) or comes back
  bool resized = false;
};

class EventBridge {
 public:
  // Window units (the events' coordinates) and back-buffer pixels; they differ on high-DPI.
  void setSizes(gl::WindowSize window, gl::WindowSize drawable, Input& input);
  void handle(const SDL_Event& event, Input& input, EventOutcome& outcome);
  bool paused() const { return paused_; }

 private:
  Vec2 fromWindow(float x, float y) const;
  Vec2 fromFinger(float x, float y) const;
  // `source` is a scancode, or a gamepad button or stick direction numbered above them.
  void key(int source, bool down, Input& input);
  void stick(int axis, float value, Input& input);
  void setPaused(bool paused, Input& input, EventOutcome& outcome);

  gl::WindowSize window_{540, 960};
  gl::WindowSize drawable_{540, 960};
  TouchRouter router_;
  bool paused_ = false;
};

}  // namespace platform::sdl
