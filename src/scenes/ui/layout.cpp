/*
 * Lays out the active UI children from the parent's top centre downwards, afresh on every late
 * tick.
 */
#include "scenes/ui/layout.h"

#include "platform/systems/ui.h"

namespace scenes {

void VerticalList::onLateTick() {
  int i = 0;
  for (platform::Transform* t : transform().children()) {
    platform::GameObject& o = t->gameObject();
    auto* r = o.getComponent<platform::UiRect>();
    if (!r || !o.activeSelf()) continue;
    r->anchorMin = r->anchorMax = {0.5f, 1};
    r->pivot = {0.5f, 1};
    // Only a placed child advances `i`: with a spacing of 150 the third shown row sits at -300.
    r->offset = {0, -spacing * static_cast<float>(i++)};
  }
}

int VerticalList::shownCount() const {
  int n = 0;
  for (platform::Transform* t : transform().children())
    if (t->gameObject().getComponent<platform::UiRect>() && t->gameObject().activeSelf()) ++n;
  return n;
}

}  // namespace scenes
