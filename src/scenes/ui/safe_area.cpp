/*
 * Recomputes the element's rectangle from the screen's insets at start and on every late tick.
 */
#include "scenes/ui/safe_area.h"

#include "platform/core/engine.h"
#include "platform/systems/ui.h"

namespace scenes {

void SafeArea::onStart() { fit(); }
// Every frame: a phone turned or a window resized moves the insets.
void SafeArea::onLateTick() { fit(); }

void SafeArea::fit() {
  auto* rect = gameObject().getComponent<platform::UiRect>();
  const float scale = engine().system<platform::UiSystem>().scale();
  if (!rect || scale <= 0) return;
  const platform::Input::Insets& in = engine().input().safeInsets();
  rect->anchorMin = platform::Vec2(0);
  rect->anchorMax = platform::Vec2(1);
  rect->pivot = platform::Vec2(0.5f);
  // Dividing by the scale turns insets into canvas units. A left inset of 60 at scale 2 gives
  // width -30 and offset 15: the left edge moves in 30, the right stays.
  rect->size = -platform::Vec2(in.left + in.right, in.top + in.bottom) / scale;
  rect->offset = platform::Vec2(in.left - in.right, in.bottom - in.top) * 0.5f / scale;
}

}  // namespace scenes
