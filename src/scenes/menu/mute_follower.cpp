#include "scenes/menu/mute_follower.h"

#include "platform/systems/audio.h"

namespace scenes {

void MuteFollower::onLateTick() {
  auto* own = gameObject().getComponent<platform::AudioSource>();
  if (!own || !leader) return;
  if (own->mute() != leader->mute()) own->setMute(leader->mute());
}

}  // namespace scenes
