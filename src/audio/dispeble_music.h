// Prepares an empty list of music items and finds the music object; it changes nothing.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace audio {

class DispebleMusic : public platform::Behaviour {
 public:
  using Object = platform::Handle<platform::GameObject>;

  std::vector<Object> musiceArray;
  std::vector<Object> itemsStots;
  std::vector<Object> itemstListArray;
  Object MusiceBG;

  void onStart() override;
  void SomeFuntion();
};

}  // namespace audio
