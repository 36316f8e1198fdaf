// The icon sheet's names (assets/pictures.h) that the interface asks for. The 23 mission items,
// the power-ups, "Potato" and "GoldPack" have icons named by their tags as well
// (pickups/item_table.h), which the game looks up from the tag; the ones it also asks for by
// name stand here. A name the sheet does not know stops a debug build and is logged once in any
// other, where the "Glow" icon shows in its place.
#pragma once

#include <string_view>

namespace names::icon {

// Pickups and power-ups, as the HUD and the store show them.
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view Potato = "Potato";
inline constexpr std::string_view GoldPack = "GoldPack";
inline constexpr std::string_view Magnet = "Magnet";
inline constexpr std::string_view Fly = "Fly";
inline constexpr std::string_view Bots = "Bots";
inline constexpr std::string_view Star = "Star";
inline constexpr std::string_view Sword = "Sword";
inline constexpr std::string_view Book = "Book";
// A power-up's draining time ring, a run's stars, a soft glow.
inline constexpr std::string_view Ring = "Ring";
inline constexpr std::string_view StarOn = "StarOn";
inline constexpr std::string_view StarOff = "StarOff";
inline constexpr std::string_view Glow = "Glow";
inline constexpr std::string_view Heart = "Heart";

// Buttons.
inline constexpr std::string_view Pause = "Pause";
inline constexpr std::string_view Play = "Play";
inline constexpr std::string_view Restart = "Restart";
inline constexpr std::string_view Home = "Home";
inline constexpr std::string_view Close = "Close";
inline constexpr std::string_view Gear = "Gear";
inline constexpr std::string_view Cart = "Cart";
inline constexpr std::string_view Shirt = "Shirt";
inline constexpr std::string_view Trophy = "Trophy";
inline constexpr std::string_view Share = "Share";
inline constexpr std::string_view Globe = "Globe";
inline constexpr std::string_view Power = "Power";
inline constexpr std::string_view Check = "Check";
inline constexpr std::string_view Podium = "Podium";
inline constexpr std::string_view Film = "Film";
inline constexpr std::string_view ArrowLeft = "ArrowLeft";
inline constexpr std::string_view ArrowRight = "ArrowRight";
inline constexpr std::string_view Tick = "Tick";
inline constexpr std::string_view GiftBox = "GiftBox";
// A race's ghost: the race buttons and the gap beside the score.
inline constexpr std::string_view Ghost = "Ghost";
// The settings page's switches, on and off.
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view MusicOff = "MusicOff";
inline constexpr std::string_view Speaker = "Speaker";
inline constexpr std::string_view SpeakerOff = "SpeakerOff";
inline constexpr std::string_view Leaf = "Leaf";
inline constexpr std::string_view LeafOff = "LeafOff";
inline constexpr std::string_view Vibrate = "Vibrate";
inline constexpr std::string_view VibrateOff = "VibrateOff";
// The share sheet's.
inline constexpr std::string_view Copy = "Copy";
inline constexpr std::string_view Photo = "Photo";
inline constexpr std::string_view Folder = "Folder";

// The white disc that rounded panels and buttons are cut from.
inline constexpr std::string_view Disc = "Disc";

}  // namespace names::icon
