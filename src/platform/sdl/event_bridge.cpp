#include "platform/sdl/event_bridge.h"

#include <SDL.h>

#include <algorithm>

namespace platform::sdl {

namespace {

// What holds a key down: a scancode of the keyboard, or a gamepad's button or stick direction,
// numbered above every scancode.
constexpr int kPadButton = 1000;
constexpr int kPadStick = 2000;
// A stick counts as pushed past this share of its travel, and let go below the second (so a
// stick held near the edge does not flicker).
constexpr float kStickOn = 0.5f;
constexpr float kStickOff = 0.3f;

// Gamepads: the d-pad and the left stick are the arrows (swipes in a run, focus in menus), A is
// Space (jump; press in menus), B is the back key, Start is Enter.
std::optional<Key> mapPad(int source) {
  switch (source - kPadButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Space;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::Escape;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::Enter;
    default:
      break;
  }
  switch (source - kPadStick) {
    case SDL_CONTROLLER_AXIS_LEFTX * 2:
      return Key::Left;
    case SDL_CONTROLLER_AXIS_LEFTX * 2 + 1:
      return Key::Right;
    case SDL_CONTROLLER_AXIS_LEFTY * 2:  // SDL's y grows downwards
      return Key::Up;
    case SDL_CONTROLLER_AXIS_LEFTY * 2 + 1:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

std::optional<Key> mapKey(int scancode) {
  if (scancode >= kPadButton) return mapPad(scancode);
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
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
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
      // While a text field takes the keys, the space bar types a blank (SDL_TEXTINPUT) and
      // presses nothing; a held one is still let go.
      if (e.key.keysym.scancode == SDL_SCANCODE_SPACE && e.type == SDL_KEYDOWN &&
          input.textWanted())
        break;
      key(e.key.keysym.scancode, e.type == SDL_KEYDOWN, input);
      break;
    case SDL_TEXTINPUT:
      if (input.textWanted()) input.typeText(e.text.text);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      key(kPadButton + e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, input);
      break;
    case SDL_CONTROLLERAXISMOTION:
      stick(e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f, input);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // What the pad held is let go: its own ups never come.
      for (int source : router_.heldCodes())
        if (source >= kPadButton) key(source, false, input);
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

void EventBridge::key(int source, bool down, Input& input) {
  // A key with several sources (Escape and Android's back, an arrow and the d-pad) is held while
  // any of them is: the router counts them.
  if (auto k = mapKey(source)) router_.key(source, *k, down, input);
}

void EventBridge::stick(int axis, float value, Input& input) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  for (int positive = 0; positive < 2; ++positive) {
    const int source = kPadStick + axis * 2 + positive;
    const float push = positive ? value : -value;
    const bool held = router_.holds(source);
    if (!held && push > kStickOn)
      key(source, true, input);
    else if (held && push < kStickOff)
      key(source, false, input);
  }
}

void EventBridge::setPaused(bool paused, Input& input, EventOutcome& outcome) {
  if (paused == paused_) return;
  paused_ = paused;
  outcome.pause = paused;
  if (paused) router_.releaseEverything(input);
}

}  // namespace platform::sdl
