#include "platform/web/html_input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iterator>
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

// Pointer input from the whole page, not only the canvas: in landscape the bars beside the game's
// column are most of the screen, and a thumb resting there swipes as well as one on the column.
// Positions are CSS pixels from the canvas's top left (outside it they run past its edges).
// Touches on the page's own controls (the cover, a notice) stay theirs.
// clang-format off
EM_JS(void, spudrun_listen_page, (void* self, const char* canvasSelector), {
  const canvas = document.querySelector(UTF8ToString(canvasSelector));
  const own = function(target) {
    return target && target.closest && target.closest("#cover, #toast") != null;
  };
  const send = function(kind, id, x, y) {
    const box = canvas.getBoundingClientRect();
    Module._spudrun_input_event(self, kind, id, x - box.left, y - box.top);
  };
  const touch = function(kind) {
    return function(e) {
      if (own(e.target)) return;
      // Handled here: no scrolling, no zoom, no mouse events made up from the touch.
      e.preventDefault();
      for (const t of e.changedTouches) send(kind, t.identifier, t.clientX, t.clientY);
    };
  };
  const options = {passive : false};
  document.addEventListener("touchstart", touch(3), options);
  document.addEventListener("touchmove", touch(4), options);
  document.addEventListener("touchend", touch(5), options);
  document.addEventListener("touchcancel", touch(6), options);
  const mouse = function(kind) {
    return function(e) {
      if (own(e.target) || (kind != 2 && e.button != 0)) return;
      e.preventDefault();
      send(kind, 0, e.clientX, e.clientY);
    };
  };
  document.addEventListener("mousedown", mouse(0));
  document.addEventListener("mouseup", mouse(1));
  document.addEventListener("mousemove", mouse(2));
  document.addEventListener("wheel", function(e) {
    if (own(e.target)) return;
    e.preventDefault();
    // Notches up, as the desktop counts them: a line is a notch, a page three, 100 pixels one.
    const perNotch = e.deltaMode == 1 ? 1 : e.deltaMode == 2 ? 1 / 3 : 100;
    Module._spudrun_input_event(self, 9, 0, 0, -e.deltaY / perNotch);
  }, options);
});
// clang-format on

// The page's text field: shown (nearly invisible, at the top) and focused while the game asks
// for text, so that a phone opens its own keyboard; its input goes back to the game whole. A
// phone opens the keyboard only for a focus within a touch, so the page focuses it again at
// the next touch's end while it is wanted.
// clang-format off
EM_JS(void, spudrun_text_field, (void* self, int on, const char* text), {
  let field = document.getElementById("text-field");
  if (!field) {
    field = document.createElement("input");
    field.id = "text-field";
    field.type = "text";
    field.autocomplete = "off";
    field.autocapitalize = "characters";
    field.spellcheck = false;
    field.maxLength = 12;
    field.setAttribute("aria-label", "Your name");
    document.body.appendChild(field);
    field.addEventListener("input", function() {
      const size = lengthBytesUTF8(field.value) + 1;
      const p = _malloc(size);
      stringToUTF8(field.value, p, size);
      Module._spudrun_text_edited(field.spudrunSelf, p);
      _free(p);
    });
    const refocus = function() {
      if (field.spudrunWanted && document.activeElement !== field) field.focus();
    };
    document.addEventListener("touchend", refocus, {passive : true});
    document.addEventListener("mouseup", refocus);
  }
  field.spudrunSelf = self;
  field.spudrunWanted = on != 0;
  if (on) {
    const value = UTF8ToString(text);
    if (field.value !== value) field.value = value;
    field.hidden = false;
    if (document.activeElement !== field) field.focus();
  } else {
    field.blur();
    field.hidden = true;
  }
});
// clang-format on

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  const auto key = mapKey(e->code);
  if (!key) return EM_FALSE;  // the browser keeps every other key
  auto* input = static_cast<HtmlInput*>(self);
  // Typed into the text field: no swipe and no press of the focused button.
  if (input->textField() &&
      (*key == Key::Space || *key == Key::W || *key == Key::A || *key == Key::S || *key == Key::D))
    return EM_FALSE;
  if (e->repeat) return EM_TRUE;
  static_cast<HtmlInput*>(self)->queue(
      {type == EMSCRIPTEN_EVENT_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, keyCode(e->code), 0, 0,
       *key});
  return EM_TRUE;
}

}  // namespace

HtmlInput::HtmlInput(const char* canvas) {
  spudrun_listen_page(this, canvas);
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
      case Kind::TextEdited:
        input.editText(e.text);
        break;
    }
  }
  events_.clear();
}

void HtmlInput::followTextField(const Input& input) {
  const bool on = input.textWanted();
  if (on == textField_ && (!on || input.wantedText() == textShown_)) return;
  textField_ = on;
  textShown_ = on ? input.wantedText() : std::string();
  spudrun_text_field(this, on ? 1 : 0, textShown_.c_str());
}

void HtmlInput::textEdited(std::string whole) {
  Event e{Kind::TextEdited};
  e.text = std::move(whole);
  // What the game sends back is what the field shows already.
  textShown_ = e.text;
  queue(e);
}

void HtmlInput::releaseEverything(Input& input) {
  // The queue goes first: a press still waiting in it would otherwise be applied in the next
  // frame, after the release, and stay held.
  events_.clear();
  router_.releaseEverything(input);
}

}  // namespace platform::web

// The page's text field changed: its whole text.
extern "C" EMSCRIPTEN_KEEPALIVE void spudrun_text_edited(void* self, const char* text) {
  if (self && text) static_cast<platform::web::HtmlInput*>(self)->textEdited(text);
}

// The page's pointer events: `kind` is the number of HtmlInput::Kind (mouse down, up, move,
// finger down, move, up, cancel, wheel).
extern "C" EMSCRIPTEN_KEEPALIVE void spudrun_input_event(void* self, int kind, double id, double x,
                                                         double y) {
  using Kind = platform::web::HtmlInput::Kind;
  constexpr Kind kKinds[] = {Kind::MouseDown,  Kind::MouseUp,  Kind::MouseMove,    Kind::FingerDown,
                             Kind::FingerMove, Kind::FingerUp, Kind::FingerCancel, Kind::KeyDown,
                             Kind::KeyUp,      Kind::Wheel};
  if (kind < 0 || kind >= static_cast<int>(std::size(kKinds))) return;
  static_cast<platform::web::HtmlInput*>(self)->queue(
      {kKinds[kind], static_cast<std::int64_t>(id), static_cast<float>(x), static_cast<float>(y)});
}
