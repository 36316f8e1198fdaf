/*
 * Builds the four theme palettes as plain values. The farm palette fills every field, and the
 * other three start from a copy of it and overwrite everything except lava and lavaHot, which
 * therefore look the same in all themes.
 */
#include "assets/palette.h"

#include "assets/mesh_kit.h"

namespace assets {

// Base of the other themes: a field added to Palette and set only here reaches them with the
// farm's value, and a change to the lava colours changes all four.
Palette farmPalette() {
  Palette p;
  p.style = ThemeStyle::Farm;
  p.track = rgb(196, 160, 110);
  p.trackLine = rgb(226, 196, 146);
  p.cliff = rgb(120, 84, 52);
  p.kerb = rgb(150, 110, 70);
  p.kerbTop = rgb(110, 170, 70);
  p.ground = rgb(110, 176, 72);
  p.groundAlt = rgb(96, 160, 64);
  p.blockA = rgb(200, 60, 50);
  p.blockB = rgb(230, 190, 90);
  p.barrier = rgb(160, 110, 60);
  p.stripe = rgb(245, 240, 230);
  p.lava = rgb(255, 90, 20);
  p.lavaHot = rgb(255, 210, 60);
  p.wallA = rgb(196, 58, 46);
  p.wallB = rgb(240, 230, 210);
  p.roof = rgb(90, 70, 60);
  p.window = rgb(255, 235, 160);
  p.trunk = rgb(120, 80, 45);
  p.foliage = rgb(70, 150, 60);
  p.foliageAlt = rgb(100, 175, 70);
  p.accent = rgb(250, 215, 80);
  p.skyTop = rgb(80, 150, 230);
  p.skyHorizon = rgb(200, 230, 250);
  // Close to skyHorizon, because makeSky() fades from the horizon colour into a slightly darkened
  // fog below it. Values far apart would show as a strong band there.
  p.fog = rgb(200, 228, 245);
  p.ambient = rgb(150, 150, 160);
  p.light = rgb(255, 245, 225);
  return p;
}

Palette snowPalette() {
  Palette p = farmPalette();
  // Has to be set again in each derived theme, since the copy arrives marked as Farm.
  p.style = ThemeStyle::Snow;
  p.track = rgb(184, 200, 224);
  p.trackLine = rgb(245, 250, 255);
  p.cliff = rgb(120, 150, 185);
  p.kerb = rgb(150, 175, 205);
  p.kerbTop = rgb(245, 250, 255);
  p.ground = rgb(236, 244, 252);
  p.groundAlt = rgb(222, 234, 248);
  p.blockA = rgb(70, 120, 190);
  p.blockB = rgb(160, 210, 240);
  p.barrier = rgb(110, 80, 60);
  p.stripe = rgb(220, 50, 50);
  p.wallA = rgb(140, 95, 60);
  p.wallB = rgb(180, 130, 85);
  p.roof = rgb(250, 252, 255);
  p.window = rgb(255, 220, 130);
  p.trunk = rgb(95, 65, 40);
  p.foliage = rgb(40, 105, 80);
  p.foliageAlt = rgb(60, 130, 100);
  p.accent = rgb(230, 70, 60);
  p.skyTop = rgb(120, 160, 210);
  p.skyHorizon = rgb(225, 235, 248);
  p.fog = rgb(228, 236, 246);
  p.ambient = rgb(170, 175, 190);
  p.light = rgb(240, 245, 255);
  return p;
}

Palette nightPalette() {
  Palette p = farmPalette();
  // This value, not the dark colours, is what makes makeSky() draw stars and a moon in place of
  // clouds.
  p.style = ThemeStyle::Night;
  p.track = rgb(92, 86, 110);
  p.trackLine = rgb(130, 120, 160);
  p.cliff = rgb(50, 45, 70);
  p.kerb = rgb(70, 64, 92);
  p.kerbTop = rgb(60, 110, 80);
  // Also tints the far hills, which are 35 percent ground over fog, darkened to 0.95: green goes
  // from 36 and 70 to about 48, then 45.
  p.ground = rgb(40, 70, 60);
  p.groundAlt = rgb(34, 60, 52);
  p.blockA = rgb(120, 60, 150);
  p.blockB = rgb(230, 120, 40);
  p.barrier = rgb(100, 80, 70);
  p.stripe = rgb(250, 210, 80);
  p.wallA = rgb(80, 70, 100);
  p.wallB = rgb(110, 95, 120);
  p.roof = rgb(45, 40, 60);
  p.window = rgb(255, 220, 110);
  p.trunk = rgb(70, 55, 50);
  p.foliage = rgb(40, 80, 70);
  p.foliageAlt = rgb(55, 95, 80);
  p.accent = rgb(255, 140, 30);
  p.skyTop = rgb(14, 16, 44);
  p.skyHorizon = rgb(60, 50, 110);
  p.fog = rgb(40, 36, 80);
  p.ambient = rgb(90, 90, 130);
  p.light = rgb(170, 180, 230);
  return p;
}

Palette cityPalette() {
  Palette p = farmPalette();
  // Selects the greyer, thinner clouds in makeSky().
  p.style = ThemeStyle::City;
  p.track = rgb(90, 94, 100);
  p.trackLine = rgb(240, 240, 235);
  p.cliff = rgb(60, 62, 68);
  p.kerb = rgb(170, 170, 165);
  p.kerbTop = rgb(200, 200, 195);
  p.ground = rgb(150, 150, 148);
  p.groundAlt = rgb(135, 136, 136);
  p.blockA = rgb(240, 190, 40);
  p.blockB = rgb(50, 120, 200);
  p.barrier = rgb(230, 230, 230);
  p.stripe = rgb(230, 50, 40);
  p.wallA = rgb(120, 140, 170);
  p.wallB = rgb(200, 190, 170);
  p.roof = rgb(70, 75, 85);
  p.window = rgb(170, 210, 240);
  p.trunk = rgb(100, 75, 55);
  p.foliage = rgb(70, 140, 70);
  p.foliageAlt = rgb(90, 160, 80);
  p.accent = rgb(230, 60, 60);
  p.skyTop = rgb(90, 140, 210);
  p.skyHorizon = rgb(215, 225, 235);
  p.fog = rgb(205, 215, 228);
  // Equal to the farm's value, so this line matters only once the farm's ambient changes.
  p.ambient = rgb(150, 150, 160);
  p.light = rgb(255, 248, 235);
  return p;
}

}  // namespace assets
