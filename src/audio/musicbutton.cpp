/*
 * Forwards its events to a ToggleSwitch that refers to this button's own fields, so changes
 * outlive the temporary switch.
 */
#include "audio/musicbutton.h"

#include "names/scene_objects.h"
#include "persistence/keys.h"
#include "platform/core/engine.h"
#include "platform/systems/audio.h"

namespace audio {

ToggleSwitch Musicbutton::toggle() {
  return {persistence::keys::MusicBoolean,
          numberOfTouch,
          b,
          MusicOn,
          MusicOff,
          MusiceBG ? MusiceBG->getComponent<platform::AudioSource>() : nullptr};
}

void Musicbutton::onStart() {
  // Must come before toggle(), which takes the audio source from MusiceBG and passes null without
  // it.
  MusiceBG = engine().find(names::object::Music);
  toggle().start(engine(), /*playWhenOn=*/false);
}

void Musicbutton::onTick() { toggle().tick(); }

void Musicbutton::MusicFunButton() { toggle().press(engine()); }

}  // namespace audio
