// Every key the game keeps, with its type. Names are part of the stored form: a renamed key is a
// lost value on every device that has one.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace persistence {

enum class KeyType { Int, Float, Text };

struct KeyInfo {
  std::string_view name;
  KeyType type;
};

// A kind of collectable item: its collection count and its mission flag, both ints.
struct ItemKeys {
  std::string_view count;
  std::string_view flag;
};

// In the order of the item table.
// clang-format off
inline constexpr std::array<ItemKeys, 23> kItemKeys = {{
    {"Swords", "sw"},
    {"Pigs", "pg"},
    {"Korzs", "kz"},
    {"Emeralds", "em"},
    {"Books", "bk"},
    {"Bombs", "bb"},
    {"Bows", "bw"},
    {"Butls", "bl"},
    {"Cakes", "ce"},
    {"Cleavers", "cr"},
    {"Ducks", "dk"},
    {"Eggs", "eg"},
    {"Firewoods", "wd"},
    {"Keys", "ky"},
    {"Kirpas", "ka"},
    {"Mallets", "mt"},
    {"Meats", "mat"},
    {"Motykas", "ma"},
    {"Rub1s", "r1"},
    {"Rub2s", "r2"},
    {"Rub3s", "r3"},
    {"Shovels", "sl"},
    {"Arbuzs", "az"},
}};
// clang-format on

namespace keys {
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view HighScore = "HighScore";
inline constexpr std::string_view Potatos = "Potatos";
inline constexpr std::string_view Mute = "Mute";
inline constexpr std::string_view MagnetLevel = "m_LvL";
inline constexpr std::string_view BootsLevel = "b_LvL";
inline constexpr std::string_view CarpetLevel = "k_LvL";
inline constexpr std::string_view DoubleCoinsLevel = "d_LvL";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view DaysCount = "DaysCount";
inline constexpr std::string_view LastGiftDateTime = "LastGiftDateTime";
// What the achievements count beside the item collections: the most coins of one run, the
// save-mes taken, the runs of one day (and that day, YYYY-MM-DD), and those already unlocked
// (their names, comma-separated).
inline constexpr std::string_view BestRunCoins = "BestRunCoins";
inline constexpr std::string_view SaveMes = "SaveMes";
inline constexpr std::string_view RunsToday = "RunsToday";
inline constexpr std::string_view RunsDay = "RunsDay";
inline constexpr std::string_view Achievements = "Achievements";
// The name the world board shows, asked once.
inline constexpr std::string_view PlayerName = "PlayerName";
// The games service's keys, kept out of the table below (and so out of the state dump): the
// device's id and token, the runs waiting to be sent, and the last rank the service gave.
inline constexpr std::string_view OnlineDevice = "OnlineDevice";
inline constexpr std::string_view OnlineToken = "OnlineToken";
inline constexpr std::string_view OnlineQueue = "OnlineQueue";
// The service that issued the token: another one gets no token of it.
inline constexpr std::string_view OnlineServer = "OnlineServer";
// The device's best run on the board, as "SCORE ID" (its row is the player's own there).
inline constexpr std::string_view OnlineBest = "OnlineBest";
inline constexpr std::string_view OnlineRank = "OnlineRank";
// 1 once the name has been asked for: it is asked once, and changed in the settings after.
inline constexpr std::string_view NameAsked = "NameAsked";

// "Character1" ... "Character15": 1 when owned.
inline constexpr std::array<std::string_view, 15> Characters = {
    "Character1",  "Character2",  "Character3",  "Character4",  "Character5",
    "Character6",  "Character7",  "Character8",  "Character9",  "Character10",
    "Character11", "Character12", "Character13", "Character14", "Character15"};

// Plain entries of the engine preference store, outside the progress store.
inline constexpr std::string_view SoundBoolean = "SoundBoolean";
inline constexpr std::string_view MusicBoolean = "MusicBoolean";
// The vibration switch, kept as the sound switches are: 0 on (also when missing), 1 off.
inline constexpr std::string_view VibrateBoolean = "VibrateBoolean";
inline constexpr std::string_view PlainMute = "Mute";
}  // namespace keys

namespace detail {
constexpr std::array<KeyInfo, 78> makeProgressKeys() {
  std::array<KeyInfo, 78> table{};
  size_t n = 0;
  table[n++] = {keys::Coins, KeyType::Int};
  table[n++] = {keys::HighScore, KeyType::Float};
  for (auto name : {keys::Potatos, keys::Mute, keys::MagnetLevel, keys::BootsLevel,
                    keys::CarpetLevel, keys::DoubleCoinsLevel, keys::Player})
    table[n++] = {name, KeyType::Int};
  for (auto name : keys::Characters) table[n++] = {name, KeyType::Int};
  table[n++] = {keys::DaysCount, KeyType::Int};
  table[n++] = {keys::LastGiftDateTime, KeyType::Text};
  for (auto name : {keys::BestRunCoins, keys::SaveMes, keys::RunsToday})
    table[n++] = {name, KeyType::Int};
  for (auto name : {keys::RunsDay, keys::Achievements, keys::PlayerName})
    table[n++] = {name, KeyType::Text};
  for (const auto& item : kItemKeys) table[n++] = {item.count, KeyType::Int};
  for (const auto& item : kItemKeys) table[n++] = {item.flag, KeyType::Int};
  return table;
}
}  // namespace detail

// Every key of the progress store.
inline constexpr std::array<KeyInfo, 78> kProgressKeys = detail::makeProgressKeys();

namespace detail {
constexpr bool namedOnce(const std::array<KeyInfo, 78>& table) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].name.empty()) return false;
    for (size_t j = 0; j < i; ++j)
      if (table[i].name == table[j].name) return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::namedOnce(kProgressKeys), "every progress key is filled in and distinct");

// Plain entries, read and written without the progress store's disguise.
inline constexpr std::array<KeyInfo, 4> kPlainKeys = {{
    {keys::SoundBoolean, KeyType::Int},
    {keys::MusicBoolean, KeyType::Int},
    {keys::VibrateBoolean, KeyType::Int},
    {keys::PlainMute, KeyType::Int},
}};

constexpr std::optional<KeyInfo> findProgressKey(std::string_view name) {
  auto it = std::find_if(kProgressKeys.begin(), kProgressKeys.end(),
                         [&](const KeyInfo& k) { return k.name == name; });
  if (it == kProgressKeys.end()) return std::nullopt;
  return *it;
}

}  // namespace persistence
