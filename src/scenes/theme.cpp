/*
 * Lists the world scenes and maps a scene name to its palette, movement, bend distance and
 * landmarks.
 */
#include "scenes/theme.h"

namespace scenes {

// The list is built on the first call and lives on, so callers may keep the reference.
const std::vector<std::string>& worldSceneNames() {
  static const std::vector<std::string> kNames = {"FarmWorld", "NigthWorld", "SnowWorld",
                                                  "CityWorld", "NightWorld"};
  return kNames;
}

Theme themeFor(const std::string& sceneName) {
  // What a branch leaves unset keeps Theme's own default, as the three landmark flags do for
  // "CityWorld".
  Theme t;
  t.sceneName = sceneName;
  if (sceneName == "SnowWorld") {
    t.palette = assets::snowPalette();
    t.moveX = 4;
    t.moveY = 2.5f;
    t.bendDistance = 70;
    t.mammoth = true;
  } else if (sceneName == "NigthWorld" || sceneName == "NightWorld") {
    // Both names lead to the night world; the second is the one the shuffled walk uses.
    t.palette = assets::nightPalette();
    t.moveX = 3;
    t.moveY = 3;
    t.bendDistance = 60;
    t.scarecrow = true;
  } else if (sceneName == "CityWorld") {
    t.palette = assets::cityPalette();
    t.moveX = 2.5f;
    t.moveY = 1.5f;
    t.bendDistance = 80;
  } else {
    // Also the fallback: an unknown name gets the farm's look but keeps its own sceneName.
    t.palette = assets::farmPalette();
    t.moveX = 3.5f;
    t.moveY = 2;
    t.bendDistance = 65;
    t.mammoth = true;
    t.scarecrow = true;
    t.windmill = true;
  }
  return t;
}

}  // namespace scenes
