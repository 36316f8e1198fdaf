// The fifteen playable characters: price, the shop's price label and the accessories each wears.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace flow {

// Accessory objects, as bits: the hook and cap of character 8, the glasses of 9, the hair of
// 13 and 15.
enum Accessory : std::uint8_t { kNone = 0, kKruk = 1, kCap = 2, kSpectate = 4, kHair = 8 };

struct CharacterRow {
  int price;  // coins; 0 for the character owned from the first start
  std::string_view priceLabel;
  std::uint8_t accessories;
};

inline constexpr int kCharacterCount = 15;

// Character n at index n - 1.
inline constexpr std::array<CharacterRow, kCharacterCount> kCharacters = {{
    {0, "", kNone},
    {10000, "10 000", kNone},
    {25000, "25 000", kNone},
    {35000, "35 000", kNone},
    {50000, "50 000", kNone},
    {70000, "70 000", kNone},
    {90000, "90 000", kNone},
    {100000, "100 000", kKruk | kCap},
    {115000, "115 000", kSpectate},
    {125000, "125 000", kNone},
    {135000, "135 000", kNone},
    {150000, "150 000", kNone},
    {199000, "199 000", kHair},
    {199000, "199 000", kNone},
    {199000, "199 000", kHair},
}};

}  // namespace flow
