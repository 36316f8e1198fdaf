/*
 * Gathers reported events into per-frame input state. beginFrame clears one-frame flags, wheel and
 * touch deltas, so it must run before the frame's events; held keys and live touches carry over.
 * An ended touch stays listed until the next beginFrame, so readers can see its last phase.
 */
#include "platform/input.h"

#include <algorithm>

namespace platform {

void Input::beginFrame() {
  pressed_ = released_ = false;
  wheel_ = 0;
  keysDown_.fill(false);
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0);
  }
}

void Input::pressPointer(Vec2 p) {
  pressed_ = held_ = true;
  pointer_ = p;
}

void Input::movePointer(Vec2 p) { pointer_ = p; }

void Input::releasePointer(Vec2 p) {
  // After cancelPointer, a late release changes nothing.
  if (!held_) return;
  released_ = true;
  held_ = false;
  pointer_ = p;
}

Touch* Input::findTouch(int id) {
  for (auto& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

void Input::touchBegan(int id, Vec2 p) {
  // An id still listed restarts in place, so ids stay unique.
  if (Touch* t = findTouch(id)) {
    *t = Touch{id, TouchPhase::Began, p, Vec2(0)};
    return;
  }
  touches_.push_back({id, TouchPhase::Began, p, Vec2(0)});
}

void Input::touchMoved(int id, Vec2 p) {
  Touch* t = findTouch(id);
  if (!t) return;
  // Moves add up within a frame: x from 10 to 14 to 20 gives 4 + 6 = 10.
  t->deltaPosition += p - t->position;
  t->position = p;
  // A touch that began this frame stays "began" until the next one.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::touchEnded(int id, Vec2 p, bool cancelled) {
  Touch* t = findTouch(id);
  if (!t) return;
  t->deltaPosition += p - t->position;
  t->position = p;
  t->phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
}

void Input::keyDown(Key k) {
  // Repeats while the key is held are not new presses.
  if (!keys_[static_cast<int>(k)]) keysDown_[static_cast<int>(k)] = true;
  keys_[static_cast<int>(k)] = true;
}

void Input::keyUp(Key k) { keys_[static_cast<int>(k)] = false; }

}  // namespace platform
