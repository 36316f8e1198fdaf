// Low-poly models of everything the runner picks up, about 0.8 across, centred on the origin and
// coloured by vertex. Looked up by the pickup's tag.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/systems/render.h"

namespace assets {

platform::MeshPtr makeCoinMesh();

// Power-ups by tag: "Magnet", "Fly", "Plane", "Bots", "Star".
platform::MeshPtr makePowerUpMesh(std::string_view tag);
// The 23 item kinds by tag, "Potato" and "GoldPack". Null for a tag it does not know.
platform::MeshPtr makeItemMesh(std::string_view tag);

}  // namespace assets
