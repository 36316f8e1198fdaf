// The game's sounds, synthesised: the named short sounds, a music loop per theme and the
// ambient loops of the world scenes.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/palette.h"
#include "platform/systems/audio.h"

namespace assets {

using AudioClipPtr = std::shared_ptr<platform::AudioClip>;

// In the order the sound manager's list wants them: "Swipe", "Hit", "Jump", "Zomb", "Cop" (the
// fifth place, which a "Cop" request plays), "Coin", "Power", "Item", "Life", "Push", and the
// menu's "Buy" and "Deny".
std::vector<std::pair<std::string, AudioClipPtr>> makeNamedSounds();

// A seamless music loop for the theme.
AudioClipPtr makeMusic(ThemeStyle style);
inline constexpr float kMusicBars = 8;

// Three quiet ambient loops for the theme (wind, creatures, a distant hum).
std::vector<AudioClipPtr> makeAmbience(ThemeStyle style);

}  // namespace assets
