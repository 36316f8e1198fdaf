// What the player does: touches, the primary pointer and held keys. Positions are screen pixels
// with the origin at the bottom left and y growing upwards.
#pragma once

#include <array>
#include <vector>

#include "platform/mathx.h"

namespace platform {

enum class Key { Escape, Left, Right, Up, Down, W, A, S, D, Space, Enter, Count };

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
  bool keyHeld(Key k) const { return keys_[static_cast<int>(k)]; }
  bool keyPressed(Key k) const { return keysDown_[static_cast<int>(k)]; }
  // Mouse wheel turned this frame, in notches: positive away from the player (scroll up).
  float wheel() const { return wheel_; }
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // Feed side: front ends call beginFrame, then report this frame's events.
  void beginFrame();
  void pressPointer(Vec2 p);
  void movePointer(Vec2 p);
  void releasePointer(Vec2 p);
  // The press ends without a release (focus lost): nothing counts it as a click or a swipe end.
  void cancelPointer() { held_ = false; }
  void touchBegan(int id, Vec2 p);
  void touchMoved(int id, Vec2 p);
  void touchEnded(int id, Vec2 p, bool cancelled = false);
  void keyDown(Key k);
  void keyUp(Key k);
  void scrollWheel(float notches) { wheel_ += notches; }
  void setScreenSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

 private:
  Touch* findTouch(int id);
  std::vector<Touch> touches_;
  bool pressed_ = false, released_ = false, held_ = false;
  Vec2 pointer_{0};
  float wheel_ = 0;
  std::array<bool, static_cast<int>(Key::Count)> keys_{};
  std::array<bool, static_cast<int>(Key::Count)> keysDown_{};
  int width_ = 1080, height_ = 1920;
};

}  // namespace platform
