/*
 * Keeps the list of open controllers in step with SDL's device events. Construction opens those
 * already present, later events add and remove others, and destruction closes the rest before
 * giving the subsystem back. If the subsystem does not start, the list stays empty and events are
 * ignored.
 */
#include "platform/sdl/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace platform::sdl {

Gamepads::Gamepads(Log& log) : log_(log) {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) {
    log_.write(std::string("gamepads: none (") + SDL_GetError() + ")");
    return;
  }
  // Those already plugged in also arrive as "added" events; opening twice is harmless.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

Gamepads::~Gamepads() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // SDL counts opens, so opening a pad again would put the same pointer in pads_ twice.
  if (SDL_GameControllerFromInstanceID(id)) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
    pads_.push_back(pad);
    const char* name = SDL_GameControllerName(pad);
    log_.write(std::string("gamepad: ") + (name ? name : "unnamed"));
  }
}

void Gamepads::handle(const SDL_Event& event) {
  if (!started_) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED) open(event.cdevice.which);
  if (event.type != SDL_CONTROLLERDEVICEREMOVED) return;
  // Here `which` is an instance ID; in the "added" event it is a device index.
  SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
  if (!gone) return;
  SDL_GameControllerClose(gone);
  std::erase(pads_, gone);
}

}  // namespace platform::sdl
