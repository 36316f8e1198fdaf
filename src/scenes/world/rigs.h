// The world scene's other actors: the zombie, the camera rig, the sound manager with its music
// and ambient sources, and the objects that carry the track and the world's look.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "scenes/world/kit.h"

namespace scenes {

platform::GameObject& buildZombie(platform::Engine& e, const WorldKitPtr& kit);
// "CameraRig" follows the runner (CameraPos); its child "MainCamera" shakes (CameraShake).
platform::GameObject& buildCameraRig(platform::Engine& e);
platform::GameObject& buildSound(platform::Engine& e, const WorldKitPtr& kit);
// Sky, light and fog, the sway of the block materials and the turning sky.
platform::GameObject& buildLook(platform::Engine& e, const WorldKitPtr& kit);
// The endless track: Generation with the world's segment templates.
// `only` keeps the obstacle segments of those plan names (all when empty).
platform::GameObject& buildTrack(platform::Engine& e, const WorldKitPtr& kit,
                                 const std::vector<std::string>& only = {});

}  // namespace scenes
