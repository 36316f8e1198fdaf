// A prop that plays its clip when the runner runs into its trigger volume; the one whose clip
// is "Mamont" shakes the camera shortly after.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace platform {
class ClipPlayer;
}

namespace run {

class AnimPl : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> obj;  // the prop whose clip plays
  platform::ClipPlayer* _ani = nullptr;        // obj's clip player, taken at the first frame

  void onStart() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onTick() override;

  void ShakeCam();
};

}  // namespace run
