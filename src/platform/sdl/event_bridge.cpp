#include "platform/sdl/event_bridge.h"

#include <SDL.h>

#include <algorithm>

namespace platform::sdl {

namespace {

std::optional<Key> mapKey(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:  // Android's back key
      return Key::Escape;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    // Scancodes are key positions, so W A S D stay a cross on every keyboard layout.
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_A:
      return Key::A;
    case SDL_SCANCODE_S:
      return Key::S;
    case SDL_SCANCODE_D:
      return Key::D;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    default:
      return std::nullopt;
  }
}

}  // namespace

void EventBridge::setSizes(gl::WindowSize window, gl::WindowSize drawable, Input& input) {
  window_ = {std::max(1, window.width), std::max(1, window.height)};
  drawable_ = {std::max(1, drawable.width), std::max(1, drawable.height)};
  input.setScreenSize(drawable_.width, drawable_.height);
}

Vec2 EventBridge::fromWindow(float x, float y) const {
  float sx = static_cast<float>(drawable_.width) / static_cast<float>(window_.width);
  float sy = static_cast<float>(drawable_.height) / static_cast<float>(window_.height);
  return {x * sx, (static_cast<float>(window_.height) - y) * sy};
}

Vec2 EventBridge::fromFinger(float x, float y) const {
  return {x * static_cast<float>(drawable_.width),
          (1.0f - y) * static_cast<float>(drawable_.height)};
}

void EventBridge::handle(const SDL_Event& e, Input& input, EventOutcome& outcome) {
  switch (e.type) {
    case SDL_QUIT:
      outcome.quit = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 p = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN)
        router_.mouseDown(p, input);
      else
        router_.mouseUp(p, input);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      router_.mouseMove(fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                        input);
      break;
    case SDL_MOUSEWHEEL:
      // As the system reports it: a player who chose "natural" scrolling keeps it.
      input.scrollWheel(static_cast<float>(e.wheel.y));
      break;
    case SDL_FINGERDOWN:
      router_.fingerDown(e.tfinger.fingerId, fromFinger(e.tfinger.x, e.tfinger.y), input);
      break;
    case SDL_FINGERMOTION:
      router_.fingerMove(e.tfinger.fingerId, fromFinger(e.tfinger.x, e.tfinger.y), input);
      break;
    case SDL_FINGERUP:
      router_.fingerUp(e.tfinger.fingerId, fromFinger(e.tfinger.x, e.tfinger.y), input);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(e.key.keysym.scancode, e.type == SDL_KEYDOWN, input);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          setPaused(true, input, outcome);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          setPaused(false, input, outcome);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          outcome.resized = true;
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setPaused(true, input, outcome);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setPaused(false, input, outcome);
      break;
    default:
      break;
  }
}

void EventBridge::key(int scancode, bool down, Input& input) {
  if (auto k = mapKey(scancode)) router_.key(scancode, *k, down, input);
}

void EventBridge::setPaused(bool paused, Input& input, EventOutcome& outcome) {
  if (paused == paused_) return;
  paused_ = paused;
  outcome.pause = paused;
  if (paused) router_.releaseEverything(input);
}

}  // namespace platform::sdl
