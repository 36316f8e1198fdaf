// Opens every game controller SDL knows, as they come and go, so their button and stick events
// reach the event bridge. Without the controller subsystem the game simply has no gamepads.
#pragma once

#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace platform {
class Log;
}

namespace platform::sdl {

class Gamepads {
 public:
  explicit Gamepads(Log& log);
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Opens a controller plugged in, closes one pulled out.
  void handle(const SDL_Event& event);
  std::size_t count() const { return pads_.size(); }

 private:
  void open(int deviceIndex);

  Log& log_;
  bool started_ = false;
  std::vector<_SDL_GameController*> pads_;
};

}  // namespace platform::sdl
