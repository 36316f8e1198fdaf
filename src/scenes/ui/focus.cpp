#include "scenes/ui/focus.h"

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/fmath.h"
#include "scenes/ui/layout.h"
#include "scenes/ui/press.h"
#include "scenes/ui/scroll.h"

namespace scenes {

using platform::Button;
using platform::Key;
using platform::Vec2;

namespace {

// A button sideways of the way asked counts this much more than one straight ahead.
constexpr float kSidewaysWeight = 2.5f;
// Canvas units the ring stands off the button.
constexpr float kRingPad = 18;
// Frames a key press shows the button pressed.
constexpr int kPressFrames = 8;

Vec2 centreOf(const Button& b) {
  return b.gameObject().getComponent<platform::UiRect>()->screenRect().center();
}

ScrollList* listAbove(const Button& b) {
  for (platform::Transform* t = b.transform().parent(); t; t = t->parent())
    if (auto* list = t->gameObject().getComponent<ScrollList>()) return list;
  return nullptr;
}

}  // namespace

bool FocusNavigator::canReach(Button& b) {
  if (!b.isLive() || !b.interactable() || b.gameObject().getComponent<ScrollList>()) return false;
  auto& ui = engine().system<platform::UiSystem>();
  if (ui.buttonAt(centreOf(b)) == &b) return true;
  // A row scrolled out of sight: reachable when its list is.
  ScrollList* list = listAbove(b);
  if (!list || !list->isLive()) return false;
  const Vec2 frame = list->gameObject().getComponent<platform::UiRect>()->screenRect().center();
  const Button* at = ui.buttonAt(frame);
  return at && at->transform().isChildOf(list->transform());
}

std::vector<Button*> FocusNavigator::reachable() {
  std::vector<Button*> out;
  for (platform::UiRect* r : engine().system<platform::UiSystem>().elements())
    if (Button* b = r->gameObject().getComponent<Button>(); b && canReach(*b)) out.push_back(b);
  return out;
}

void FocusNavigator::onTick() {
  const platform::Input& in = engine().input();
  if (in.pointerPressed()) ringShown_ = false;
  // A focus whose panel closed is dropped, so that a panel opened again starts on its first
  // choice rather than on the button last used there.
  if (focus_ && !focus_->isLive()) setFocus(nullptr);
  if (activeWhen && !activeWhen()) {
    ringShown_ = false;
    return;
  }
  Vec2 way{0};
  if (in.keyPressed(Key::Up)) way = {0, 1};
  if (in.keyPressed(Key::Down)) way = {0, -1};
  if (in.keyPressed(Key::Left)) way = {-1, 0};
  if (in.keyPressed(Key::Right)) way = {1, 0};
  const bool tab = in.keyPressed(Key::Tab);
  const bool enter = in.keyPressed(Key::Enter) || in.keyPressed(Key::Space);
  if (way == Vec2(0) && !tab && !enter) return;

  const std::vector<Button*> all = reachable();
  if (all.empty()) return;
  Button* now = focus_.get();
  const bool lost = !now || std::find(all.begin(), all.end(), now) == all.end();
  // The first key only shows where the focus is.
  if (lost || !ringShown_) {
    Button* start = lost ? nullptr : now;
    if (!start) start = firstPreferred();
    setFocus(start ? start : all.front());
    return;
  }
  if (enter)
    press();
  else if (tab)
    nextInOrder(all);
  else
    moveFocus(way, all);
}

void FocusNavigator::moveFocus(Vec2 direction, const std::vector<Button*>& all) {
  const Vec2 from = centreOf(*focus_);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : all) {
    if (b == focus_.get()) continue;
    const Vec2 d = centreOf(*b) - from;
    const float ahead = d.x * direction.x + d.y * direction.y;
    if (ahead <= 1) continue;
    const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
    const float score = ahead + kSidewaysWeight * sideways;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) setFocus(best);
}

void FocusNavigator::nextInOrder(const std::vector<Button*>& all) {
  auto it = std::find(all.begin(), all.end(), focus_.get());
  setFocus(it == all.end() || std::next(it) == all.end() ? all.front() : *std::next(it));
}

Button* FocusNavigator::firstPreferred() {
  for (const platform::Handle<Button>& b : preferred)
    if (b && canReach(*b)) return b.get();
  return nullptr;
}

void FocusNavigator::setFocus(Button* b) {
  focus_ = b;
  ringShown_ = b != nullptr;
  if (!b) return;
  if (ScrollList* list = listAbove(*b)) {
    // The row's place in its list: its index among the shown rows.
    platform::Transform* row = &b->transform();
    while (row->parent() && row->parent() != &list->content->transform()) row = row->parent();
    int index = 0;
    for (platform::Transform* t : list->content->transform().children()) {
      if (t == row) break;
      if (t->gameObject().activeSelf()) ++index;
    }
    list->scrollToRow(index);
  }
}

void FocusNavigator::press() {
  Button* b = focus_.get();
  if (!b) return;
  if (auto* look = b->gameObject().getComponent<PressLook>()) look->keyPressFrames = kPressFrames;
  // Made in the next step's input phase, where every click from input lands (and is recorded).
  engine().system<platform::UiSystem>().queueClick(*b);
}

void FocusNavigator::onLateTick() {
  if (!ring) return;
  Button* b = focus_.get();
  const bool show = ringShown_ && b && b->isLive();
  if (ring->activeSelf() != show) ring->setActive(show);
  if (!show) return;
  auto& ui = engine().system<platform::UiSystem>();
  const float scale = ui.scale();
  if (scale <= 0) return;
  const platform::Rect r = b->gameObject().getComponent<platform::UiRect>()->screenRect();
  auto* rect = ring->getComponent<platform::UiRect>();
  rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0);
  rect->offset = r.min() / scale - Vec2(kRingPad);
  rect->size = Vec2(r.width, r.height) / scale + Vec2(2 * kRingPad);
  // A gentle pulse, on real time: menus run with the game's clock stopped too.
  pulse_ += time().unscaledDeltaTime();
  const float glow = 0.5f + 0.5f * platform::fmath::sin(pulse_ * 6.0f);
  for (const auto& image : ringGlow)
    if (image) image->setColor({1, 0.85f + 0.1f * glow, 0.25f, 1});
}

}  // namespace scenes
