// "Showcase": a scene that shows what the renderer draws, for eyes, tests and benchmarks: a
// curved strip of track with boxes in its three lanes, spinning coins, a blob shadow and a glow,
// the sky, a label, a radial-fill ring and a button.
#pragma once

#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/mathx.h"

namespace platform {

inline constexpr std::string_view kShowcaseScene = "Showcase";

// What the scene is made of, for the tests that look at its pictures.
namespace showcase {
inline constexpr Color kSkyTop{0.32f, 0.56f, 0.9f, 1};
inline constexpr Color kSkyHorizon{0.78f, 0.88f, 0.97f, 1};
inline constexpr Color kTrack{0.55f, 0.36f, 0.2f, 1};
inline constexpr Color kLabel{1, 1, 1, 1};
inline constexpr std::string_view kLabelName = "Label";
inline constexpr std::string_view kButtonName = "PlayButton";
inline constexpr std::string_view kRingName = "Ring";
inline constexpr int kCoins = 12;
inline constexpr int kSegments = 6;
}  // namespace showcase

void registerShowcase(Engine& engine);

}  // namespace platform
