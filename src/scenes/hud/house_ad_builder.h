// The house ad's full-screen panel: drawn over every other panel of the world scene, hidden
// until the advertising service shows its ad (see HouseAdPanel).
#pragma once

#include "platform/core/engine.h"
#include "scenes/world/kit.h"

namespace scenes {

// A canvas of its own, made after the HUD's so that it draws over the game over.
void buildHouseAd(platform::Engine& e, const WorldKitPtr& kit);

}  // namespace scenes
