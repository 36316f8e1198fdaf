// The named sounds the game's behaviours ask the sound manager for (audio/audios_manager.h), in
// the order of a scene's sound list, where "Cop" takes the fifth place.
#pragma once

#include <array>
#include <string_view>

namespace names::sound {

inline constexpr std::string_view Swipe = "Swipe";  // a lane change, a roll, a fast drop
inline constexpr std::string_view Hit = "Hit";      // a crash, a bounce off the track's edge
inline constexpr std::string_view Jump = "Jump";
inline constexpr std::string_view Zomb = "Zomb";  // the zombie shows
inline constexpr std::string_view Cop = "Cop";    // no caller: the fifth group's own rule
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view Power = "Power";  // a power-up
inline constexpr std::string_view Item = "Item";    // a mission item
inline constexpr std::string_view Life = "Life";    // a potato
inline constexpr std::string_view Push = "Push";    // a message window or panel opens

// The menu's own, after the ten: the store's purchase and its refusal.
inline constexpr std::string_view Buy = "Buy";
inline constexpr std::string_view Deny = "Deny";

inline constexpr std::array<std::string_view, 12> kAll = {Swipe, Hit,  Jump, Zomb, Cop, Coin,
                                                          Power, Item, Life, Push, Buy, Deny};

}  // namespace names::sound
