/*
 * Forwards its events to a ToggleSwitch working on this button's fields and its own object's audio
 * source.
 */
#include "audio/sound_button.h"

#include "persistence/keys.h"
#include "platform/core/engine.h"
#include "platform/systems/audio.h"

namespace audio {

ToggleSwitch SoundButton::toggle() {
  return {persistence::keys::SoundBoolean,
          numberOfTouch,
          a,
          SoundOn,
          SoundOff,
          gameObject().getComponent<platform::AudioSource>()};
}

// When on, this starts the source, whereas the music button only clears its play-on-creation
// setting.
void SoundButton::onStart() { toggle().start(engine(), /*playWhenOn=*/true); }

void SoundButton::onTick() { toggle().tick(); }

void SoundButton::SoundFunButton() { toggle().press(engine()); }

}  // namespace audio
