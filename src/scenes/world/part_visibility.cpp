/*
 * Copies a leader renderer's visibility to its followers whenever the system renders. Components
 * join the system's list on attach and leave on detach; handles that have gone empty are skipped,
 * then erased at the next removal.
 */
#include "scenes/world/part_visibility.h"

#include <algorithm>

namespace scenes {

void PartVisibility::apply() {
  if (!leader) return;
  const bool on = leader->visible();
  for (auto& f : followers)
    if (f) f->setVisible(on);
}

void PartVisibility::onAttach() { engine().system<PartVisibilitySystem>().add(*this); }
void PartVisibility::onDetach() { engine().system<PartVisibilitySystem>().remove(*this); }

void PartVisibilitySystem::render() {
  for (auto& g : groups_)
    if (g && g->isLive()) g->apply();
}

void PartVisibilitySystem::remove(PartVisibility& p) {
  std::erase_if(groups_, [&](const auto& h) { return !h || h.get() == &p; });
}

}  // namespace scenes
