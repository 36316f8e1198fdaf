/*
 * Recolours the button only when its icon's state changes; shown_ starting at -1 forces the first
 * draw.
 */
#include "scenes/ui/toggle_look.h"

#include "scenes/ui/kit.h"

namespace scenes {

void ToggleLook::onLateTick() {
  if (!onIcon) return;
  const int on = onIcon->activeSelf() ? 1 : 0;
  if (on == shown_) return;
  shown_ = on;
  UiKit::recolour(gameObject(), on ? onColour : colour::Grey);
}

}  // namespace scenes
