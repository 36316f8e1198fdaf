/*
 * Each call builds a short-lived ToggleSwitch over this component's own fields, so state and press
 * lock persist here.
 */
#include "audio/sound_button.h"

#include "persistence/keys.h"
#include "platform/audio.h"
#include "platform/engine.h"

namespace audio {

// Members are filled in declaration order, so SoundOn must precede SoundOff.
ToggleSwitch SoundButton::toggle() {
  return {persistence::keys::SoundBoolean,
          numberOfTouch,
          a,
          SoundOn,
          SoundOff,
          gameObject().getComponent<platform::AudioSource>()};
}

void SoundButton::onStart() { toggle().start(engine(), /*playWhenOn=*/true); }

void SoundButton::onTick() { toggle().tick(); }

void SoundButton::SoundFunButton() { toggle().press(engine()); }

}  // namespace audio
