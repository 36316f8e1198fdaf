/*
 * Clears the item list on the first frame, then looks up the music object by name.
 */
#include "audio/dispeble_music.h"

#include "names/scene_objects.h"
#include "platform/core/engine.h"

namespace audio {

void DispebleMusic::onStart() {
  SomeFuntion();
  MusiceBG = engine().find(names::object::Music);
}

void DispebleMusic::SomeFuntion() { itemstListArray.clear(); }

}  // namespace audio
