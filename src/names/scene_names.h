// The names by which scenes are loaded. Both "NigthWorld" and "NightWorld" are real names: the
// play and restart buttons roll the first, the shuffled walk of the scene loader uses the second.
#pragma once

#include <array>
#include <string_view>

namespace names::scene {

inline constexpr std::string_view Logo = "Logo";
inline constexpr std::string_view Menu = "menu";
inline constexpr std::string_view FarmWorld = "FarmWorld";
inline constexpr std::string_view NigthWorld = "NigthWorld";
inline constexpr std::string_view SnowWorld = "SnowWorld";
inline constexpr std::string_view CityWorld = "CityWorld";
inline constexpr std::string_view NightWorld = "NightWorld";
inline constexpr std::string_view Intro1 = "Intro1";
inline constexpr std::string_view TitleScene = "TitleScene";
inline constexpr std::string_view PlayerSelection1 = "PlayerSelection1";

// The worlds a roll of 1, 2 or 3 picks (play and restart buttons), in roll order.
inline constexpr std::array<std::string_view, 3> kRolledWorlds = {FarmWorld, NigthWorld, SnowWorld};

// Every world scene that is built.
inline constexpr std::array<std::string_view, 5> kWorlds = {FarmWorld, NigthWorld, SnowWorld,
                                                            CityWorld, NightWorld};

}  // namespace names::scene
