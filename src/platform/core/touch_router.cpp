/*
 * Turns raw mouse, finger and key events into the pointer, touches and logical keys of Input. One
 * source drives the pointer at a time: either the held mouse or the primary finger, and the other
 * is kept off it until that one lets go. A finger is also reported as a touch, whose id is its
 * index in fingers_. Held key codes are remembered with their logical keys, so that
 * releaseEverything() can end whatever is still down.
 */
#include "platform/core/touch_router.h"

#include <algorithm>

namespace platform {

namespace {

// Marks an emptied place in fingers_. Places are reused rather than erased, since erasing one
// would change the ids of the fingers after it.
constexpr std::int64_t kFreeSlot = -1;

}  // namespace

void TouchRouter::mouseDown(Vec2 p, Input& input) {
  if (primaryFinger_) return;  // a finger already drives the pointer
  mouseHeld_ = true;
  lastPointer_ = p;
  input.pressPointer(p);
}

void TouchRouter::mouseUp(Vec2 p, Input& input) {
  // Drops the release of a press that mouseDown() refused because a finger had the pointer.
  if (!mouseHeld_) return;
  mouseHeld_ = false;
  lastPointer_ = p;
  input.releasePointer(p);
}

void TouchRouter::mouseMove(Vec2 p, Input& input) {
  if (primaryFinger_) return;
  lastPointer_ = p;
  input.movePointer(p);
}

int TouchRouter::touchId(std::int64_t finger) const {
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == finger) return static_cast<int>(i);
  return -1;
}

void TouchRouter::fingerDown(std::int64_t finger, Vec2 p, Input& input) {
  if (touchId(finger) >= 0) return;  // a repeated down for a finger we know
  // Takes the lowest free id: fingers 70 and 71 get 0 and 1, and once 70 lifts, finger 72 gets 0
  // while 71 keeps 1.
  auto slot = std::find(fingers_.begin(), fingers_.end(), kFreeSlot);
  int id = static_cast<int>(slot - fingers_.begin());
  if (slot == fingers_.end())
    fingers_.push_back(finger);
  else
    *slot = finger;
  input.touchBegan(id, p);
  // Only a finger going down can become primary. When the primary lifts, fingers still down do not
  // take over the pointer.
  if (!primaryFinger_ && !mouseHeld_) {
    primaryFinger_ = finger;
    lastPointer_ = p;
    input.pressPointer(p);
  }
}

void TouchRouter::fingerMove(std::int64_t finger, Vec2 p, Input& input) {
  int id = touchId(finger);
  if (id < 0) return;
  input.touchMoved(id, p);
  if (primaryFinger_ != finger) return;
  lastPointer_ = p;
  input.movePointer(p);
}

void TouchRouter::fingerUp(std::int64_t finger, Vec2 p, Input& input, bool cancelled) {
  int id = touchId(finger);
  if (id < 0) return;
  input.touchEnded(id, p, cancelled);
  fingers_[static_cast<std::size_t>(id)] = kFreeSlot;
  if (primaryFinger_ != finger) return;
  primaryFinger_.reset();
  lastPointer_ = p;
  // A cancelled touch is no click and no swipe's end.
  if (cancelled)
    input.cancelPointer();
  else
    input.releasePointer(p);
}

void TouchRouter::key(int code, Key k, bool down, Input& input) {
  auto held = std::find_if(keysHeld_.begin(), keysHeld_.end(),
                           [code](const auto& entry) { return entry.first == code; });
  if (down) {
    // A repeated down stores the code once, so a single up clears it, but Input still gets each
    // keyDown.
    if (held == keysHeld_.end()) keysHeld_.emplace_back(code, k);
    input.keyDown(k);
    return;
  }
  // Erased before the search below, which would otherwise find this code's own entry and never
  // release the key.
  if (held != keysHeld_.end()) keysHeld_.erase(held);
  // Escape has two keys; it is held while either is.
  for (const auto& entry : keysHeld_)
    if (entry.second == k) return;
  input.keyUp(k);
}

bool TouchRouter::holds(int code) const {
  return std::any_of(keysHeld_.begin(), keysHeld_.end(),
                     [code](const auto& entry) { return entry.first == code; });
}

std::vector<int> TouchRouter::heldCodes() const {
  std::vector<int> codes;
  for (const auto& entry : keysHeld_) codes.push_back(entry.first);
  return codes;
}

void TouchRouter::releaseEverything(Input& input) {
  while (!keysHeld_.empty()) key(keysHeld_.back().first, keysHeld_.back().second, false, input);
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == kFreeSlot) continue;
    int id = static_cast<int>(i);
    // Falls back to the last pointer position when Input lists no touch with this id.
    Vec2 at = lastPointer_;
    for (const Touch& t : input.touches())
      if (t.id == id) at = t.position;
    input.touchEnded(id, at, true);
    fingers_[i] = kFreeSlot;
  }
  // A press cut off by the focus going is no click and no swipe's end.
  if (mouseHeld_ || primaryFinger_) input.cancelPointer();
  // Cleared so that a late mouse up is ignored and the next press, by mouse or finger, can take
  // the pointer.
  mouseHeld_ = false;
  primaryFinger_.reset();
}

}  // namespace platform
