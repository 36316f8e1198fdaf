/*
 * Starts and stops one audio source with a control, reading the stored sound switch at both
 * moments.
 */
#include "audio/gas.h"

#include "persistence/keys.h"
#include "platform/core/engine.h"
#include "platform/services/prefs.h"
#include "platform/systems/audio.h"

namespace audio {

bool Gas::soundOn() {
  return engine().services().need<platform::PrefsStore>().getInt(persistence::keys::SoundBoolean) ==
         0;
}

void Gas::GasDown() {
  if (soundOn() && acceleratorSound) acceleratorSound->play();
  // Set even when the sound is off or no source is bound.
  GasBasiliyors = true;
}

void Gas::GasUp() {
  GasBasiliyors = false;
  if (soundOn() && acceleratorSound) acceleratorSound->stop();
}

}  // namespace audio
