// Names of scene objects that behaviours look up by name.
#pragma once

#include <string_view>

namespace names::object {

// Plays the music; kept across scene loads.
inline constexpr std::string_view Music = "music";

}  // namespace names::object
