/*
 * Sets the sky's angle from the total clock time instead of adding up steps: at 100 seconds it is
 * 40 degrees.
 */
#include "track/sky_box_rot.h"

#include "platform/systems/render.h"

namespace track {

namespace {
constexpr double kDegreesPerSecond = 0.4;
}

void SkyBoxRot::onTick() {
  platform::MaterialPtr sky = engine().system<platform::RenderSystem>().skyMaterial();
  if (!sky) return;
  sky->setFloat("_Rotation", static_cast<float>(engine().time().time() * kDegreesPerSecond));
}

}  // namespace track
