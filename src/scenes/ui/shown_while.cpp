/*
 * Asks the condition and switches the target only when its active state differs.
 */
#include "scenes/ui/shown_while.h"

#include "platform/core/object.h"

namespace scenes {

void ShownWhile::apply() {
  if (!target || !when) return;
  const bool on = when();
  if (target->activeSelf() != on) target->setActive(on);
}

}  // namespace scenes
