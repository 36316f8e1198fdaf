// What the player does: touches, the primary pointer and held keys. Positions are screen pixels
// with the origin at the bottom left and y growing upwards.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mathx.h"

namespace platform {

enum class Key { Escape, Left, Right, Up, Down, W, A, S, D, Space, Enter, Tab, Backspace, Count };

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0};
  Vec2 deltaPosition{0};
};

class Input {
 public:
  // Read side
  const std::vector<Touch>& touches() const { return touches_; }
  bool pointerPressed() const { return pressed_; }    // went down this frame
  bool pointerReleased() const { return released_; }  // went up this frame
  bool pointerHeld() const { return held_; }
  Vec2 pointerPosition() const { return pointer_; }
  // Where the pointer went down, in a frame that shows a press: a quick drag may have moved it
  // on within the same frame. Elsewhere, where it is.
  Vec2 pointerPressPosition() const { return pressed_ ? pressAt_ : pointer_; }
  bool keyHeld(Key k) const { return keys_[static_cast<int>(k)]; }
  bool keyPressed(Key k) const { return keysDown_[static_cast<int>(k)]; }
  // Down at some moment of this frame: held now, or pressed and let go again within it.
  bool keyDownInFrame(Key k) const { return keyHeld(k) || keyPressed(k); }
  // Mouse wheel turned this frame, in notches: positive away from the player (scroll up).
  float wheel() const { return wheel_; }
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // The screen's edges a notch, a rounded corner or a system bar may cover, in pixels; what the
  // front end knows (nothing, by default).
  struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
  };
  const Insets& safeInsets() const { return safe_; }
  // Text typed this frame (UTF-8) on a keyboard, only while a text field asks for it.
  const std::string& typedText() const { return typed_; }
  // The field's whole text as a phone's own keyboard left it this frame (it edits a text of its
  // own, corrections and deletions included); none when it did not change it.
  const std::optional<std::string>& editedText() const { return edited_; }
  // Asked by a text field while it is shown, with its text; front ends open their keyboard for
  // it and, while it holds, let the space bar type a blank rather than press a button.
  bool textWanted() const { return textWanted_; }
  const std::string& wantedText() const { return wantedText_; }
  void setTextWanted(bool on, std::string current = {}) {
    textWanted_ = on;
    wantedText_ = on ? std::move(current) : std::string();
  }

  // Feed side: front ends call beginFrame, then report this frame's events. A frame shows each
  // edge in order: a press, then a release (a touch: its beginning, then from the next frame its
  // end). An edge that cannot follow what the frame already shows (a press after a release, a
  // touch's end in the frame it began) waits for the next frame, with everything after it, so
  // a tap quicker than a frame is never lost.
  void beginFrame();
  // Called by the engine as each step begins. The edges a step has seen stay readable until
  // the next step begins or new input arrives, which then starts from a fresh frame: a press
  // fed in a drawn frame that runs three steps is seen by the first only, one fed in a frame
  // that runs none waits for the next step.
  void stepBegins();
  void pressPointer(Vec2 p) { feed({Event::Press, 0, p}); }
  void movePointer(Vec2 p) { feed({Event::Move, 0, p}); }
  void releasePointer(Vec2 p) { feed({Event::Release, 0, p}); }
  // The press ends without a release (focus lost): nothing counts it as a click or a swipe end.
  void cancelPointer() { feed({Event::Cancel, 0, pointer_}); }
  void touchBegan(int id, Vec2 p) { feed({Event::Began, id, p}); }
  void touchMoved(int id, Vec2 p) { feed({Event::Moved, id, p}); }
  void touchEnded(int id, Vec2 p, bool cancelled = false) {
    feed({cancelled ? Event::Cancelled : Event::Ended, id, p});
  }
  void keyDown(Key k);
  void keyUp(Key k);
  void typeText(std::string_view utf8) {
    freshIfSeen();
    typed_ += utf8;
  }
  void editText(std::string whole) {
    freshIfSeen();
    edited_ = std::move(whole);
  }
  void scrollWheel(float notches) {
    freshIfSeen();
    wheel_ += notches;
  }
  void setScreenSize(int w, int h) {
    width_ = w;
    height_ = h;
  }
  void setSafeInsets(const Insets& insets) { safe_ = insets; }

 private:
  struct Event {
    enum Kind { Press, Move, Release, Cancel, Began, Moved, Ended, Cancelled } kind;
    int id;
    Vec2 at;
  };
  void feed(const Event& e);
  void freshIfSeen() {
    if (seen_) beginFrame();
  }
  // Whether the frame can show `e` after what it shows already.
  bool fits(const Event& e) const;
  void apply(const Event& e);
  Touch* findTouch(int id);
  const Touch* findTouch(int id) const;
  std::vector<Touch> touches_;
  std::vector<Event> waiting_;  // in arrival order, for the frames to come
  bool pressed_ = false, released_ = false, held_ = false;
  Vec2 pointer_{0};
  Vec2 pressAt_{0};
  float wheel_ = 0;
  std::string typed_;
  std::optional<std::string> edited_;
  bool textWanted_ = false;
  std::string wantedText_;
  std::array<bool, static_cast<int>(Key::Count)> keys_{};
  std::array<bool, static_cast<int>(Key::Count)> keysDown_{};
  int width_ = 1080, height_ = 1920;
  Insets safe_;
  bool seen_ = false;  // a step has seen what the frame shows
};

}  // namespace platform
