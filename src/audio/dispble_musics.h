// Collects a scene's music slots into a list, writing each to the log; it changes nothing.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace audio {

class DispbleMusics : public platform::Behaviour {
 public:
  using Object = platform::Handle<platform::GameObject>;

  std::vector<Object> musiceArray;
  std::vector<Object> itemsStots;
  std::vector<Object> itemstListArray;
  Object MusiceBG;

  // Public for scene controls; nothing in the game calls it.
  void DisableIngameMusic();
};

}  // namespace audio
