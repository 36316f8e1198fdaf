// The page's events as the engine's input: touches with several fingers, the mouse and keys,
// through html5.h. The browser delivers events between frames, so they wait in a queue and go
// into the engine's input at the start of the next frame, in the order they came.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/touch_router.h"

namespace platform::web {

class HtmlInput {
 public:
  // Listens on the whole page (pointer, placed from the canvas) and the window (keys). Stays
  // registered for the page's life, so the object must outlive the page (the session keeps it).
  explicit HtmlInput(const char* canvasSelector);
  HtmlInput(const HtmlInput&) = delete;
  HtmlInput& operator=(const HtmlInput&) = delete;

  // CSS pixels of the canvas and the engine's pixels (the canvas's back buffer).
  void setSizes(double cssWidth, double cssHeight, int width, int height, Input& input);
  // Engine pixels back to CSS pixels from the canvas's top left (for the page's hooks).
  Vec2 toCss(Vec2 p) const;
  // Feeds the queued events into the frame's input (after Input::beginFrame).
  void apply(Input& input);
  // Focus or visibility went: let go of everything held, now.
  void releaseEverything(Input& input);
  // Opens the page's text field (and with it a phone's own keyboard) while the game asks for
  // text, with the game's text in it; closes it when the game no longer asks. Each frame.
  void followTextField(const Input& input);
  // The page's text field as the keyboard left it.
  void textEdited(std::string whole);

  enum class Kind {
    MouseDown,
    MouseUp,
    MouseMove,
    FingerDown,
    FingerMove,
    FingerUp,
    FingerCancel,
    KeyDown,
    KeyUp,
    Wheel,
    TextEdited
  };
  struct Event {
    Kind kind;
    std::int64_t id = 0;  // finger or key code
    float x = 0, y = 0;   // CSS pixels from the canvas's top left; y is notches for Wheel
    Key key = Key::Count;
    std::string text{};  // TextEdited
  };
  void queue(const Event& e) { events_.push_back(e); }
  // While the page's text field is open, the keys that type (letters, the space bar) are left
  // to it.
  bool textField() const { return textField_; }

 private:
  Vec2 toEngine(float x, float y) const;

  std::vector<Event> events_;
  bool textField_ = false;
  std::string textShown_;
  TouchRouter router_;
  double cssWidth_ = 1, cssHeight_ = 1;
  int width_ = 1, height_ = 1;
};

}  // namespace platform::web
