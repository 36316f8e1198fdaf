// The missions list inside the achievements panel: 23 rows in a scrolling list, each with the
// item's picture, its name, the list's label (progress or reward) and its reward, and a tick once
// paid.
#pragma once

#include "pickups/missions_list.h"
#include "platform/core/engine.h"
#include "scenes/ui/kit.h"

namespace scenes {

// Fills `body` (`size` canvas units) with the list, and puts the behaviour that drives it on
// `host`: an object active from the scene's start, so reached missions are paid then and not
// only once the panel is first opened.
pickups::MissionsList& buildMissionsPanel(const UiKit& kit, platform::GameObject& host,
                                          platform::GameObject& body, platform::Vec2 size);

}  // namespace scenes
