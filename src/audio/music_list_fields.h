// The fields the two music-list helpers (DispbleMusics, DispebleMusic) both carry.
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace audio {

struct MusicListFields {
  using Object = platform::Handle<platform::GameObject>;

  std::vector<Object> musiceArray;
  std::vector<Object> itemsStots;
  std::vector<Object> itemstListArray;
  Object MusiceBG;
};

}  // namespace audio
