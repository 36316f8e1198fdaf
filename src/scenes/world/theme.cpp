/*
 * Maps a scene's load name to a palette, sway values and prop flags. A flag no branch sets stays
 * false, so the city has no animated props.
 */
#include "scenes/world/theme.h"

#include "names/scene_names.h"

namespace scenes {

Theme themeFor(std::string_view sceneName) {
  Theme t;
  t.sceneName = std::string(sceneName);
  if (sceneName == names::scene::SnowWorld) {
    t.palette = assets::snowPalette();
    t.moveX = 4;
    t.moveY = 2.5f;
    t.bendDistance = 70;
    t.mammoth = true;
  } else if (sceneName == names::scene::NigthWorld || sceneName == names::scene::NightWorld) {
    // Both names lead to the night world; the second is the one the shuffled walk uses.
    t.palette = assets::nightPalette();
    t.moveX = 3;
    t.moveY = 3;
    t.bendDistance = 60;
    t.scarecrow = true;
  } else if (sceneName == names::scene::CityWorld) {
    t.palette = assets::cityPalette();
    t.moveX = 2.5f;
    t.moveY = 1.5f;
    t.bendDistance = 80;
  } else {
    // The fallback sets all three flags; buildingProps then spreads them over variants 1 to 3, one
    // prop each.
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
