// The colours of one world theme, shared by the track, the scenery, the sky and the fog.
#pragma once

#include "platform/core/mathx.h"

namespace assets {

enum class ThemeStyle { Farm, Snow, Night, City };

struct Palette {
  ThemeStyle style = ThemeStyle::Farm;
  platform::Color track;      // the running surface
  platform::Color trackLine;  // lane markings
  platform::Color cliff;      // the slab's sides, seen in gaps
  platform::Color kerb;       // raised edges
  platform::Color kerbTop;
  platform::Color ground;  // beside the track
  platform::Color groundAlt;
  platform::Color blockA;  // obstacles to steer around
  platform::Color blockB;
  platform::Color barrier;  // low barriers to jump
  platform::Color stripe;   // warning stripes on barriers and gates
  platform::Color lava;
  platform::Color lavaHot;
  platform::Color wallA;  // buildings
  platform::Color wallB;
  platform::Color roof;
  platform::Color window;
  platform::Color trunk;
  platform::Color foliage;
  platform::Color foliageAlt;
  platform::Color accent;
  platform::Color skyTop;
  platform::Color skyHorizon;
  platform::Color fog;
  platform::Color ambient;
  platform::Color light;
};

Palette farmPalette();
Palette snowPalette();
Palette nightPalette();
Palette cityPalette();

}  // namespace assets
