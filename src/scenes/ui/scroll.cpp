#include "scenes/ui/scroll.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/fmath.h"
#include "scenes/ui/layout.h"

namespace scenes {

namespace {
// A flick loses this share of its speed each second, and stops below the last figure.
constexpr float kFlickDecay = 5;
constexpr float kFlickStop = 20;
}  // namespace

float ScrollList::maxScroll() const {
  const auto* list = content ? content->getComponent<VerticalList>() : nullptr;
  const auto* frame = gameObject().getComponent<platform::UiRect>();
  if (!list || !frame) return 0;
  const float rows = list->spacing * static_cast<float>(list->shownCount());
  return std::max(0.0f, rows - frame->size.y);
}

void ScrollList::setScroll(float s) {
  scroll_ = std::clamp(s, 0.0f, maxScroll());
  apply();
}

void ScrollList::scrollToRow(int index) {
  const auto* list = content ? content->getComponent<VerticalList>() : nullptr;
  const auto* frame = gameObject().getComponent<platform::UiRect>();
  if (!list || !frame) return;
  const float top = list->spacing * static_cast<float>(index);
  const float bottom = top + list->spacing;
  if (top < scroll_)
    setScroll(top);
  else if (bottom > scroll_ + frame->size.y)
    setScroll(bottom - frame->size.y);
}

void ScrollList::apply() {
  if (auto* r = content ? content->getComponent<platform::UiRect>() : nullptr)
    r->offset = {0, scroll_};
}

// The pointer is on the frame or on a row, and nothing lies over them there.
bool ScrollList::pointerIsOurs() const {
  auto& ui = engine().system<platform::UiSystem>();
  const platform::Button* b = ui.buttonAt(engine().input().pointerPosition());
  return b && b->transform().isChildOf(transform());
}

void ScrollList::onTick() {
  // Unscaled: a menu works while the game's clock stands still.
  const float dt = time().unscaledDeltaTime();
  drag();
  if (!tracking_) fling(dt);
  wheel();
  // Rows may come and go: keep the scroll inside what they span.
  if (scroll_ > maxScroll()) setScroll(scroll_);
  apply();
  if (dt > 0 && dragging_) velocity_ = (scroll_ - lastScroll_) / dt;
  lastScroll_ = scroll_;
}

void ScrollList::drag() {
  const platform::Input& in = engine().input();
  if (in.pointerPressed() && pointerIsOurs()) {
    tracking_ = true;
    dragging_ = false;
    velocity_ = 0;
    pressAt_ = in.pointerPosition();
    pressScroll_ = scroll_;
  }
  if (!tracking_) return;
  const float scale = engine().system<platform::UiSystem>().scale();
  if (scale <= 0) return;
  const platform::Vec2 moved = (in.pointerPosition() - pressAt_) / scale;
  if (!dragging_ && std::abs(moved.y) > dragThreshold) {
    dragging_ = true;
    // The row under the finger is not tapped when it lifts.
    engine().system<platform::UiSystem>().cancelPress();
  }
  // The content follows the finger: dragging up (y grows) shows later rows.
  if (dragging_) setScroll(pressScroll_ + moved.y);
  if (!in.pointerHeld()) {
    tracking_ = false;
    if (!dragging_) velocity_ = 0;
    dragging_ = false;
  }
}

void ScrollList::fling(float dt) {
  if (std::abs(velocity_) < kFlickStop) {
    velocity_ = 0;
    return;
  }
  const float before = scroll_;
  setScroll(scroll_ + velocity_ * dt);
  velocity_ *= platform::fmath::exp(-kFlickDecay * dt);
  if (scroll_ == before) velocity_ = 0;  // an end stops it
}

void ScrollList::wheel() {
  const platform::Input& in = engine().input();
  if (in.wheel() == 0 || !pointerIsOurs()) return;
  velocity_ = 0;
  setScroll(scroll_ - in.wheel() * wheelStep);
}

}  // namespace scenes
