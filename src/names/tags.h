// The tags that behaviours compare to tell what they touched. "Obstracles" is the game's own
// spelling. The collectable items' tags stand in the item table (pickups/item_table.h).
#pragma once

#include <array>
#include <string_view>

namespace names::tag {

inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Obstracles = "Obstracles";
inline constexpr std::string_view Floor = "Floor";
inline constexpr std::string_view Lava = "Lava";
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view MainCamera = "MainCamera";

// Power-ups.
inline constexpr std::string_view Magnet = "Magnet";
inline constexpr std::string_view Fly = "Fly";
inline constexpr std::string_view Plane = "Plane";
inline constexpr std::string_view Bots = "Bots";
inline constexpr std::string_view Star = "Star";
inline constexpr std::array<std::string_view, 5> kPowerUps = {Magnet, Fly, Plane, Bots, Star};

// An extra life, and the gold bag.
inline constexpr std::string_view Potato = "Potato";
inline constexpr std::string_view GoldPack = "GoldPack";

}  // namespace names::tag
