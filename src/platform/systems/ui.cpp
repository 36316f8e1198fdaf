/*
 * Places UI elements on screen, and derives drawing, name lookup and pointer hits from that
 * placement. The system keeps handles to attached elements and rebuilds the placed list on every
 * request, walking each object tree from its top down with the parent's rectangle and clip. List
 * order is back to front: drawing takes it forwards, hit testing backwards, so a child lies over
 * its parent and is hit first. After input, a press picks a button from this list, and a release
 * clicks it only if the same button is found again.
 */
#include "platform/systems/ui.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace platform {

namespace {

// Anchors are fractions of the parent, already in screen units, so only size and offset are
// scaled. With a 1000 by 2000 parent at the origin, both anchors and the pivot at (0.5, 0), offset
// (0, 140), size (460, 150) and scale 0.5, the pivot lands at (500, 70) and the result is 230 by
// 75 at (385, 70). When the anchors differ, size is added to the span between them.
Rect place(const UiRect& e, const Rect& parent, float scale) {
  const Vec2 pmin = parent.min();
  const Vec2 psize{parent.width, parent.height};
  const Vec2 a0 = pmin + e.anchorMin * psize;
  const Vec2 a1 = pmin + e.anchorMax * psize;
  const Vec2 size = (a1 - a0) + e.size * scale;
  const Vec2 pivotAt = a0 + (a1 - a0) * e.pivot + e.offset * scale;
  const Vec2 min = pivotAt - size * e.pivot;
  return {min.x, min.y, size.x, size.y};
}

// A rectangle that is already attached keeps its settings; otherwise a default one is added, since
// layout finds elements only through it.
void ensureRect(GameObject& o) {
  if (!o.getComponent<UiRect>()) o.addComponent<UiRect>();
}

Rect intersect(const Rect& a, const Rect& b) {
  const Vec2 lo = glm::max(a.min(), b.min());
  // Holding the far corner at or beyond the near one gives separate rectangles zero size, not
  // negative: spans 0 to 10 and 20 to 30 yield 20 to 20.
  const Vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool overlaps(const Rect& a, const Rect& b) {
  const Rect both = intersect(a, b);
  return both.width > 0 && both.height > 0;
}

// Placed is the UI system's record of one element on screen.
template <class Placed>
void walk(Transform& t, const Rect& parentRect, const std::optional<Rect>& clip, float scale,
          std::vector<Placed>& out) {
  GameObject& o = t.gameObject();
  if (!o.activeInHierarchy()) return;
  Rect here = parentRect;
  std::optional<Rect> below = clip;
  // An object with no live rectangle is transparent to layout: its children get the parent's
  // rectangle and clip unchanged.
  if (UiRect* e = o.getComponent<UiRect>(); e && e->isLive()) {
    here = place(*e, parentRect, scale);
    // The record holds the clip from the ancestors; an element's own clipping affects only its
    // descendants.
    out.push_back({e, here, clip});
    if (e->clipsChildren) below = clip ? intersect(*clip, here) : here;
  }
  for (Transform* c : t.children()) walk(*c, here, below, scale, out);
}

}  // namespace

// --- UiRect

Rect UiRect::layout(const Rect& parent) const { return place(*this, parent, 1); }

UiRect* UiRect::parentRect() const {
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (UiRect* r = p->gameObject().getComponent<UiRect>()) return r;
  return nullptr;
}

Rect UiRect::screenRect() const {
  UiSystem& ui = engine().system<UiSystem>();
  const UiRect* parent = parentRect();
  return place(*this, parent ? parent->screenRect() : ui.canvasRect(), ui.scale());
}

void UiRect::onAttach() { engine().system<UiSystem>().add(*this); }
void UiRect::onDetach() {
  if (auto* ui = engine().findSystem<UiSystem>()) ui->remove(*this);
}

// --- Picture

Vec4 Picture::uvRect() const {
  // Falls back to the whole texture, which also keeps the divisions below away from zero.
  if (!texture || texture->width() <= 0 || texture->height() <= 0 || source.width <= 0 ||
      source.height <= 0)
    return {0, 0, 1, 1};
  const auto w = static_cast<float>(texture->width());
  const auto h = static_cast<float>(texture->height());
  return {source.x / w, source.y / h, (source.x + source.width) / w,
          (source.y + source.height) / h};
}

// --- Image, Text, Button

void Image::setFillAmount(float f) { fill_ = std::isnan(f) ? 0.0f : clamp01(f); }
void Image::onAttach() { ensureRect(gameObject()); }

void Text::onAttach() { ensureRect(gameObject()); }

void Button::onAttach() { ensureRect(gameObject()); }

bool Button::held() const {
  const auto* ui = engine().findSystem<UiSystem>();
  return ui && ui->heldButton() == this && engine().input().pointerHeld();
}

void Button::click() {
  // A copy: the operation may rebind or destroy this button.
  auto fn = onClick_;
  if (fn) fn();
}

// --- UiSystem

float UiSystem::scale() const {
  const auto w = static_cast<float>(engine_.input().screenWidth());
  const auto h = static_cast<float>(engine_.input().screenHeight());
  if (w <= 0 || h <= 0) return 0;
  switch (match_) {
    case CanvasMatch::Width:
      return w / kReferenceWidth;
    case CanvasMatch::Height:
      return h / kReferenceHeight;
    case CanvasMatch::Expand:
      break;
  }
  // The smaller ratio lets the whole reference area fit: ratios of 2 and 1.5 give 1.5.
  return std::min(w / kReferenceWidth, h / kReferenceHeight);
}

Rect UiSystem::canvasRect() const {
  return {0, 0, static_cast<float>(std::max(engine_.input().screenWidth(), 0)),
          static_cast<float>(std::max(engine_.input().screenHeight(), 0))};
}

std::vector<UiRect*> UiSystem::elements() {
  std::vector<UiRect*> out;
  for (const Placed& p : placed()) out.push_back(p.element);
  return out;
}

std::vector<UiDrawItem> UiSystem::drawList() {
  std::vector<UiDrawItem> out;
  for (const Placed& p : placed()) {
    GameObject& o = p.element->gameObject();
    const Image* image = o.getComponent<Image>();
    const Text* text = o.getComponent<Text>();
    if (image && !image->enabled()) image = nullptr;
    if (text && !text->enabled()) text = nullptr;
    // Skips an element wholly outside its clip, but its children have records of their own and are
    // judged separately.
    if (p.clip && !overlaps(p.rect, *p.clip)) continue;
    if (image || text) out.push_back({p.rect, p.clip, p.element, image, text});
  }
  return out;
}

// Grows about the centre, each axis on its own: with a minimum of 100, a 60 by 150 drawing becomes
// 100 by 150, 20 wider on either side.
Rect UiSystem::touchTarget(const Rect& drawn) const {
  const float w = std::max(drawn.width, minTouchTarget_);
  const float h = std::max(drawn.height, minTouchTarget_);
  const Vec2 c = drawn.center();
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

Button* UiSystem::buttonAt(Vec2 point) {
  const std::vector<Placed> all = placed();
  // The nearest button whose target (not its drawing) holds the point, above any blocker there.
  Button* near = nullptr;
  float nearest = 0;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (it->clip && !it->clip->contains(point)) continue;
    Button* b = it->element->gameObject().getComponent<Button>();
    if (b && !b->enabled()) b = nullptr;
    if (it->rect.contains(point)) {
      // A direct hit outranks any near miss found above it, and a button that is not interactable
      // swallows the press.
      if (b) return b->interactable() ? b : nullptr;
      if (it->element->blocksPointer) return near;
      continue;
    }
    if (!b || !b->interactable() || minTouchTarget_ <= 0 || !touchTarget(it->rect).contains(point))
      continue;
    // Each axis is zero within the rectangle's span, so a point 3 past one side and 4 past another
    // is 5 away. On a tie the button in front stays.
    const Vec2 gap = glm::max(glm::max(it->rect.min() - point, point - it->rect.max()), Vec2(0));
    const float distance = glm::length(gap);
    if (!near || distance < nearest) {
      near = b;
      nearest = distance;
    }
  }
  return near;
}

std::vector<UiSystem::TouchTarget> UiSystem::touchTargets() {
  std::vector<TouchTarget> out;
  for (const Placed& p : placed()) {
    const Button* b = p.element->gameObject().getComponent<Button>();
    if (b && b->enabled() && b->interactable()) out.push_back({b, touchTarget(p.rect)});
  }
  return out;
}

// Takes the first visible match in draw order, passing over namesakes that are wholly clipped
// away.
std::optional<Vec2> UiSystem::locate(const std::string& name) {
  for (const Placed& p : placed()) {
    if (p.element->gameObject().name() != name) continue;
    if (!p.clip) return p.rect.center();
    // A tap lands on the part that shows; a row scrolled out of its list cannot be tapped.
    if (overlaps(p.rect, *p.clip)) return intersect(p.rect, *p.clip).center();
  }
  return std::nullopt;
}

// The observer goes first, while the button is sure to exist; the click may destroy it.
void UiSystem::inputClick(Button& b) {
  if (clickObserver_) clickObserver_(b);
  b.click();
}

Button* UiSystem::findButton(const std::string& name, int ordinal) {
  int seen = 0;
  for (UiRect* r : elements())
    if (Button* b = r->gameObject().getComponent<Button>(); b && r->gameObject().name() == name)
      if (seen++ == ordinal) return b;
  return nullptr;
}

// Counts in the same order and by the same test as findButton, so the result can be passed back
// there to find this button. Gives -1 if the button is not among the placed elements.
int UiSystem::ordinalOf(const Button& b) {
  int seen = 0;
  for (UiRect* r : elements()) {
    Button* other = r->gameObject().getComponent<Button>();
    if (!other || r->gameObject().name() != b.gameObject().name()) continue;
    if (other == &b) return seen;
    ++seen;
  }
  return -1;
}

void UiSystem::afterInput() {
  // Clicks keys asked for in the last step; one whose button has gone since is dropped.
  auto queued = std::move(queued_);
  // Emptied before any click runs, so a click queued by a button's operation waits for the next
  // call.
  queued_.clear();
  for (auto& h : queued)
    if (Button* b = h.get(); b && b->isLive() && b->interactable()) inputClick(*b);
  const Input& in = engine_.input();
  const Vec2 at = in.pointerPosition();
  // A button hidden or switched off while held loses the press.
  if (Button* held = pressed_.get(); held && !(held->isLive() && held->interactable()))
    pressed_.reset();
  // Handled before the release, so a press and release within one step still click.
  if (in.pointerPressed()) pressed_ = buttonAt(at);
  if (in.pointerReleased()) {
    Button* down = pressed_.get();
    // Forgotten before the click runs, so the operation does not see this button as still pressed.
    pressed_.reset();
    if (down && buttonAt(at) == down) inputClick(*down);
  } else if (!in.pointerHeld()) {
    pressed_.reset();
  }
}

std::vector<UiSystem::Placed> UiSystem::placed() {
  // The top objects holding live elements, ordered by their sort order and then by the oldest
  // element under each; then each top's tree in hierarchy order.
  using Rank = std::pair<int, std::uint64_t>;
  std::unordered_map<Transform*, Rank> tops;
  for (const auto& h : rects_) {
    UiRect* e = h.get();
    if (!e || !e->isLive()) continue;
    Transform* top = &e->transform();
    while (top->parent()) top = top->parent();
    // Only the top object's own sort order counts here; one set deeper in the tree has no effect.
    const UiRect* topRect = top->gameObject().getComponent<UiRect>();
    const int sort = topRect ? topRect->sortOrder : 0;
    auto [it, fresh] = tops.emplace(top, Rank{sort, e->order_});
    if (!fresh) it->second.second = std::min(it->second.second, e->order_);
  }
  std::vector<std::pair<Rank, Transform*>> sorted;
  sorted.reserve(tops.size());
  for (auto& [t, rank] : tops) sorted.emplace_back(rank, t);
  // Order numbers are unique, so the pointers never decide and the map's order does not show. Sort
  // 0 with oldest elements 5 and 2, and sort 1 with oldest 1, come out as 2, 5, 1.
  std::sort(sorted.begin(), sorted.end());

  std::vector<Placed> out;
  const Rect canvas = canvasRect();
  const float s = scale();
  for (auto& [o, t] : sorted) walk(*t, canvas, std::nullopt, s, out);
  return out;
}

void UiSystem::add(UiRect& r) {
  std::erase_if(rects_, [](const Handle<UiRect>& h) { return !h; });
  // An element attached again gets a new, higher number and so counts as younger.
  r.order_ = nextOrder_++;
  rects_.emplace_back(&r);
}

void UiSystem::remove(UiRect& r) {
  std::erase_if(rects_, [&](const Handle<UiRect>& h) { return !h || h.get() == &r; });
}

std::optional<Vec2> locateUiElement(Engine& engine, const std::string& name) {
  return engine.system<UiSystem>().locate(name);
}

}  // namespace platform
