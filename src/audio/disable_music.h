// Hides every music item but the first that would start playing by itself, so a scene that holds
// several plays one.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace audio {

class DisableMusic : public platform::Behaviour {
 public:
  std::vector<platform::Handle<platform::GameObject>> musicItems;

  void onStart() override;
  void DisableIngameMusic();
};

}  // namespace audio
