// The world scenes: one builder over a theme for each of "FarmWorld", "NigthWorld", "SnowWorld",
// "CityWorld" and "NightWorld".
#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace scenes {

void registerWorlds(platform::Engine& engine);
// Makes world scenes built from now on carry the autoplay bot.
void enableAutoplay(platform::Engine& engine);

}  // namespace scenes
