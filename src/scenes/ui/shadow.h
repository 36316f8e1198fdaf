// A label drawn over a dark copy of itself: the copy follows the label's text, size, alignment and
// visibility, so callers change only the label.
#pragma once

#include <cstddef>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace scenes {

class ShadowedText : public platform::Behaviour {
 public:
  ShadowedText(platform::Text* under, platform::Text* face) : under(under), face(face) {}

  platform::Handle<platform::Text> under;
  platform::Handle<platform::Text> face;
  // A number longer than this shows short on both (0: as written).
  std::size_t numberRoom = 0;

  void onLateTick() override;
};

}  // namespace scenes
