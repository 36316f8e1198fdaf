// A world scene's theme: its palette and the values its world-look behaviours get.
#pragma once

#include <string>
#include <string_view>

#include "assets/palette.h"

namespace scenes {

struct Theme {
  std::string sceneName;
  assets::Palette palette;
  // The sway handed to the block materials (bend offset amplitudes and bend distance).
  float moveX = 0;
  float moveY = 0;
  float bendDistance = 0;
  // Which animated props its building segments carry.
  bool mammoth = false;
  bool scarecrow = false;
  bool windmill = false;
};

// The theme of a world scene by its load name; the farm for a name it does not know.
Theme themeFor(std::string_view sceneName);

}  // namespace scenes
