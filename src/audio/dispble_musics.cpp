/*
 * Rebuilds itemstListArray from itemsStots at each call, empty slots included, and logs them by
 * index.
 */
#include "audio/dispble_musics.h"

#include <string>

#include "platform/core/engine.h"

namespace audio {

void DispbleMusics::DisableIngameMusic() {
  // Without this a second call would append the slots again.
  itemstListArray.clear();
  for (std::size_t i = 0; i < itemsStots.size(); ++i) {
    const Object& item = itemsStots[i];
    engine().log().write(std::to_string(i) + "for loop =" + (item ? item->name() : "null"));
    itemstListArray.push_back(item);
  }
}

}  // namespace audio
