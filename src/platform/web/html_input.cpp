/*
 * Turns browser events into engine input in two steps. The callbacks get the object as their user
 * data and only append to its queue; apply() later walks the queue, converts positions with the
 * sizes last given to setSizes(), and passes pointers and keys to the router and the wheel
 * straight to the input. New sizes must therefore be set before apply(), or that frame's positions
 * are scaled by the old ones.
 */
#include "platform/web/html_input.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace platform::web {

namespace {

using Kind = HtmlInput::Kind;

// KeyboardEvent.code names key positions, so W A S D stay a cross on every keyboard layout.
std::optional<Key> mapKey(std::string_view code) {
  struct Entry {
    std::string_view code;
    Key key;
  };
  // Several codes may lead to one engine key: the browser's back key acts as Escape, the keypad's
  // Enter as Enter.
  static constexpr Entry kKeys[] = {
      {"Escape", Key::Escape},
      {"BrowserBack", Key::Escape},
      {"ArrowLeft", Key::Left},
      {"ArrowRight", Key::Right},
      {"ArrowUp", Key::Up},
      {"ArrowDown", Key::Down},
      {"KeyW", Key::W},
      {"KeyA", Key::A},
      {"KeyS", Key::S},
      {"KeyD", Key::D},
      {"Space", Key::Space},
      {"Enter", Key::Enter},
      {"NumpadEnter", Key::Enter},
  };
  for (const Entry& e : kKeys)
    if (e.code == code) return e.key;
  return std::nullopt;
}

// One number per physical key, so two keys of one engine key are told apart.
std::int64_t keyCode(std::string_view code) {
  // The mask keeps 31 bits, so the number is never negative and apply() can narrow it to int
  // unchanged.
  return static_cast<std::int64_t>(std::hash<std::string_view>{}(code)&0x7fffffff);
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  // Presses and releases count for the main button only; the others are left to the browser. Moves
  // pass whatever the button field holds.
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  const Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::MouseDown
                    : type == EMSCRIPTEN_EVENT_MOUSEUP ? Kind::MouseUp
                                                       : Kind::MouseMove;
  static_cast<HtmlInput*>(self)->queue(
      {kind, 0, static_cast<float>(e->targetX), static_cast<float>(e->targetY)});
  return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::FingerDown
                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::FingerMove
                    : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Kind::FingerUp
                                                         : Kind::FingerCancel;
  // The list also holds fingers that did not change. When one of two fingers lifts, only the
  // changed one may be queued as up, or the finger still down would be let go too.
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    static_cast<HtmlInput*>(self)->queue(
        {kind, t.identifier, static_cast<float>(t.targetX), static_cast<float>(t.targetY)});
  }
  // Handled here: no scrolling, no zoom, no mouse events made up from the touch.
  return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  const auto key = mapKey(e->code);
  if (!key) return EM_FALSE;  // the browser keeps every other key
  // A held key sends keydown again and again. The engine gets the first press only, but the
  // repeats are still claimed so that the arrows and Space do not scroll the page.
  if (e->repeat) return EM_TRUE;
  static_cast<HtmlInput*>(self)->queue(
      {type == EMSCRIPTEN_EVENT_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, keyCode(e->code), 0, 0,
       *key});
  return EM_TRUE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* self) {
  // Notches up, as the desktop counts them: a line is a notch, a page three, 100 pixels one.
  const double perNotch = e->deltaMode == DOM_DELTA_LINE   ? 1
                          : e->deltaMode == DOM_DELTA_PAGE ? 1.0 / 3
                                                           : 100;
  // deltaY grows downwards, hence the minus: 250 pixels down give -2.5 notches, one page up gives
  // 3.
  static_cast<HtmlInput*>(self)->queue(
      {Kind::Wheel, 0, 0, static_cast<float>(-e->deltaY / perNotch)});
  return EM_TRUE;
}

}  // namespace

HtmlInput::HtmlInput(const char* canvas) {
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(canvas, this, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(canvas, this, EM_TRUE, onMouse);
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_wheel_callback(canvas, this, EM_TRUE, onWheel);
  // A canvas receives key events only while it has the focus; the window hears them wherever in
  // the page the focus is.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
}

void HtmlInput::setSizes(double cssWidth, double cssHeight, int width, int height, Input& input) {
  // Sizes are raised to at least 1, so a canvas laid out with no size cannot make the conversions
  // below divide by zero.
  cssWidth_ = std::max(1.0, cssWidth);
  cssHeight_ = std::max(1.0, cssHeight);
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  input.setScreenSize(width_, height_);
}

// CSS counts y down from the top, the engine up from the bottom, so y is flipped before scaling.
// With a canvas of 400 by 300 CSS pixels and a back buffer of 800 by 600, (100, 50) becomes (200,
// 500).
Vec2 HtmlInput::toEngine(float x, float y) const {
  const auto sx = static_cast<float>(width_ / cssWidth_);
  const auto sy = static_cast<float>(height_ / cssHeight_);
  return {x * sx, (static_cast<float>(cssHeight_) - y) * sy};
}

// The inverse of toEngine(): scale first, then flip. With the same sizes (200, 500) goes back to
// (100, 50).
Vec2 HtmlInput::toCss(Vec2 p) const {
  const auto sx = static_cast<float>(width_ / cssWidth_);
  const auto sy = static_cast<float>(height_ / cssHeight_);
  return {p.x / sx, static_cast<float>(cssHeight_) - p.y / sy};
}

void HtmlInput::apply(Input& input) {
  for (const Event& e : events_) {
    // Worked out for every event but meaningless for keys and the wheel, whose cases do not use
    // it; the wheel reads its notches from the raw e.y.
    const Vec2 p = toEngine(e.x, e.y);
    switch (e.kind) {
      case Kind::MouseDown:
        router_.mouseDown(p, input);
        break;
      case Kind::MouseUp:
        router_.mouseUp(p, input);
        break;
      case Kind::MouseMove:
        router_.mouseMove(p, input);
        break;
      case Kind::FingerDown:
        router_.fingerDown(e.id, p, input);
        break;
      case Kind::FingerMove:
        router_.fingerMove(e.id, p, input);
        break;
      case Kind::FingerUp:
      // A cancelled finger is let go like a lifted one, with the last argument telling the router
      // which of the two it was.
      case Kind::FingerCancel:
        router_.fingerUp(e.id, p, input, e.kind == Kind::FingerCancel);
        break;
      case Kind::KeyDown:
      case Kind::KeyUp:
        router_.key(static_cast<int>(e.id), e.key, e.kind == Kind::KeyDown, input);
        break;
      case Kind::Wheel:
        input.scrollWheel(e.y);
        break;
    }
  }
  events_.clear();
}

void HtmlInput::releaseEverything(Input& input) {
  // The queue goes first: a press still waiting in it would otherwise be applied in the next
  // frame, after the release, and stay held.
  events_.clear();
  router_.releaseEverything(input);
}

}  // namespace platform::web
