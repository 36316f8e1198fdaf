#include "pickups/coin_rotation.h"

#include "names/tags.h"
#include "persistence/progress.h"
#include "pickups/item_table.h"
#include "platform/core/engine.h"
#include "platform/systems/animation.h"
#include "platform/systems/physics.h"

namespace pickups {

void CoinRotation::onTriggerEnter(platform::Collider& other) {
  platform::GameObject& o = other.gameObject();
  if (o.compareTag(names::tag::Coin)) {
    if (auto* clips = o.getComponent<platform::ClipPlayer>()) clips->play();
  }
  // Read afresh each time: a mission paid in the menu hides its items from the next run on.
  if (const ItemKind* kind = findItemKind(o.tag());
      kind && persistence::progress(engine()).getInt(kind->flagKey) == 1)
    o.setActive(false);
}

}  // namespace pickups
