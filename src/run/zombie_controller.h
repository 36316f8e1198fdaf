// The chasing zombie: always follows the runner, shown close behind it during a chase and
// attacking when it dies, growling once per appearance.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/mathx.h"

namespace platform {
class ClipPlayer;
class MeshRenderer;
}  // namespace platform

namespace run {

class ZombieController : public platform::Behaviour {
 public:
  platform::Vec3 posZombie{0};
  platform::Vec3 startPos{0, 0, -1.5f};
  platform::Handle<platform::GameObject> target;
  platform::ClipPlayer* anim = nullptr;
  bool audioZ = false;
  bool itStart = true;
  platform::Handle<platform::MeshRenderer> meshZombie;

  void onStart() override;
  void onLateTick() override;

  void itPlay();

 private:
  void chooseMode();
  void attack();
  void chase();
  void hide();
  void playClip(const char* name, float speed);
  void follow();
  void showMesh(bool on);
};

}  // namespace run
