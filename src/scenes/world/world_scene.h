// The world scenes: one builder over a theme for each of "FarmWorld", "NigthWorld", "SnowWorld",
// "CityWorld" and "NightWorld".
#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace scenes {

void registerWorlds(platform::Engine& engine);

// Variations for tests and tools.
struct WorldOptions {
  // Obstacle segments to draw from, by plan name; empty for all of them.
  std::vector<std::string> segments;
};
// A world scene registered as `sceneName` with the theme of `themeName`.
void registerWorld(platform::Engine& engine, const std::string& sceneName,
                   const std::string& themeName, WorldOptions options = {});
// Makes world scenes built from now on carry the autoplay bot.
void enableAutoplay(platform::Engine& engine);

}  // namespace scenes
