#include "audio/gas.h"

#include "persistence/keys.h"
#include "platform/core/engine.h"
#include "platform/services/prefs.h"
#include "platform/systems/audio.h"

namespace audio {

bool Gas::soundOn() {
  const auto* prefs = engine().services().find<platform::PrefsStore>();
  return !prefs || prefs->getInt(persistence::keys::SoundBoolean) == 0;
}

void Gas::GasDown() {
  if (soundOn() && acceleratorSound) acceleratorSound->play();
  GasBasiliyors = true;
}

void Gas::GasUp() {
  GasBasiliyors = false;
  if (soundOn() && acceleratorSound) acceleratorSound->stop();
}

}  // namespace audio
