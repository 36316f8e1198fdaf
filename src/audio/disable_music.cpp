/*
 * Deactivates, on the first frame, the later list items whose audio source is set to play on
 * creation.
 */
#include "audio/disable_music.h"

#include "platform/systems/audio.h"

namespace audio {

void DisableMusic::onStart() { DisableIngameMusic(); }

void DisableMusic::DisableIngameMusic() {
  // Item 0 is skipped whatever its settings.
  for (std::size_t i = 1; i < musicItems.size(); ++i) {
    platform::GameObject* item = musicItems[i].get();
    if (!item) continue;
    const auto* source = item->getComponent<platform::AudioSource>();
    if (source && source->playOnCreation()) item->setActive(false);
  }
}

}  // namespace audio
