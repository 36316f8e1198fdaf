/*
 * Turns pointer, touch and key events into the state a frame shows. Pointer and touch events go
 * through feed, which applies an event at once or queues it; beginFrame clears what lasts one
 * frame, then replays the queue as far as it fits. Keys, typed text and the wheel bypass the
 * queue. The seen_ flag ties frames to steps: once a step has begun, the next step or input starts
 * a fresh frame.
 */
#include "platform/core/input.h"

#include <algorithm>

namespace platform {

void Input::stepBegins() {
  // Must come before the flag is set, since beginFrame clears it.
  freshIfSeen();
  seen_ = true;
}

void Input::beginFrame() {
  seen_ = false;
  pressed_ = released_ = false;
  wheel_ = 0;
  typed_.clear();
  edited_.reset();
  keysDown_.fill(false);
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0);
  }
  // The first waiting edge always fits a fresh frame, so the wait is a frame per edge at most.
  std::size_t shown = 0;
  while (shown < waiting_.size() && fits(waiting_[shown])) apply(waiting_[shown++]);
  waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(shown));
}

void Input::feed(const Event& e) {
  freshIfSeen();
  // Once something waits, even an event that would fit queues behind it. With press, release,
  // press, release in one frame, the second press waits and the last release follows it, so the
  // next frame shows both.
  if (waiting_.empty() && fits(e))
    apply(e);
  else
    waiting_.push_back(e);
}

bool Input::fits(const Event& e) const {
  switch (e.kind) {
    case Event::Press:
      return !released_;
    case Event::Began: {
      const Touch* t = findTouch(e.id);
      // A reused id waits while its old touch still shows its end, because apply would overwrite
      // that entry.
      return !t || (t->phase != TouchPhase::Ended && t->phase != TouchPhase::Cancelled);
    }
    case Event::Ended:
    case Event::Cancelled: {
      const Touch* t = findTouch(e.id);
      // A touch has a single phase, so an end would replace Began before it was read. The pointer
      // has separate flags and can show press and release together.
      return !t || t->phase != TouchPhase::Began;
    }
    default:
      return true;
  }
}

void Input::apply(const Event& e) {
  Touch* t = findTouch(e.id);
  switch (e.kind) {
    case Event::Press:
      pressed_ = held_ = true;
      pointer_ = pressAt_ = e.at;
      break;
    case Event::Move:
      pointer_ = e.at;
      break;
    case Event::Release:
      // After a cancel nothing is held, so a late release leaves no edge.
      if (!held_) break;
      released_ = true;
      held_ = false;
      pointer_ = e.at;
      break;
    case Event::Cancel:
      held_ = false;
      break;
    case Event::Began:
      if (t)
        *t = Touch{e.id, TouchPhase::Began, e.at, Vec2(0)};
      else
        touches_.push_back({e.id, TouchPhase::Began, e.at, Vec2(0)});
      break;
    case Event::Moved:
      if (!t) break;
      // Moves within a frame add up: x going 10, 14, 20 gives a delta of 10.
      t->deltaPosition += e.at - t->position;
      t->position = e.at;
      // A touch that began this frame stays "began" until the next one.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      break;
    case Event::Ended:
    case Event::Cancelled:
      if (!t) break;
      t->deltaPosition += e.at - t->position;
      t->position = e.at;
      t->phase = e.kind == Event::Cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
      break;
  }
}

Touch* Input::findTouch(int id) {
  for (auto& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

const Touch* Input::findTouch(int id) const {
  for (const auto& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

void Input::keyDown(Key k) {
  freshIfSeen();
  // Only a change from up to down counts as a press, so repeats of a held key add none.
  if (!keys_[static_cast<int>(k)]) keysDown_[static_cast<int>(k)] = true;
  keys_[static_cast<int>(k)] = true;
}

void Input::keyUp(Key k) {
  freshIfSeen();
  keys_[static_cast<int>(k)] = false;
}

}  // namespace platform
