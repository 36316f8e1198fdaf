// Keeps its element, stretched over its parent, clear of the screen's safe insets (a notch, the
// rounded corners, a system bar), so what it holds stays where a player can see and reach it.
#pragma once

#include "platform/core/behaviour.h"

namespace scenes {

class SafeArea : public platform::Behaviour {
 public:
  void onStart() override;
  void onLateTick() override;

 private:
  void fit();
};

}  // namespace scenes
