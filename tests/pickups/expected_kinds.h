// The 23 collectable kinds as the game must have them, written out here rather than read from the
// game's own tables: what a pickup stores and shows, and what the missions list shows and pays.
#pragma once

#include <array>

namespace expected {

struct Kind {
  const char* tag;
  const char* count;  // stored collection count
  const char* flag;   // stored mission flag, 1 once paid
  int target;
  const char* picture;  // itemAbsorb's picture field for the kind
  const char* message;  // shown by the pickup that reaches the target
  const char* row;      // the missions list's label
  const char* done;     // the label once the target is reached
  int reward;           // coins paid by the list; the sword's reward is the shop's sword
};

// In the order the pickup tests the tags.
// clang-format off
inline constexpr std::array<Kind, 23> kKinds = {{
    {"Sword", "Swords", "sw", 100, "swordEffectIco", "COMPLETED!\n YOUR BONUS: SWORD.", "sword", "SWORD ADD", 0},
    {"Pig", "Pigs", "pg", 35, "pigEffectIco", "COMPLETED!\n YOUR BONUS: 20K GOLD.", "pig", "20K gold", 20000},
    {"Korz", "Korzs", "kz", 40, "korzEffectIco", "COMPLETED!\n YOUR BONUS: 50K GOLD.", "korz", "50K gold", 50000},
    {"Emerald", "Emeralds", "em", 30, "emeraldEffectIco", "COMPLETED!\n YOUR BONUS: 18K GOLD.", "emerald", "18K gold", 18000},
    {"Book", "Books", "bk", 60, "bookEffectIco", "COMPLETED!\n YOUR BONUS: 50K GOLD.", "book", "50K gold", 50000},
    {"Bomb", "Bombs", "bb", 50, "bombEffectIco", "COMPLETED!\n YOUR BONUS: 35K GOLD.", "bomb", "35K gold", 35000},
    {"Bow", "Bows", "bw", 80, "bowEffectIco", "COMPLETED!\n YOUR BONUS: 80K GOLD.", "bow", "80K gold", 80000},
    {"Butl", "Butls", "bl", 90, "bultEffectIco", "COMPLETED!\n YOUR BONUS: 50K GOLD.", "butl", "50K gold", 50000},
    {"Cake", "Cakes", "ce", 120, "cakeEffectIco", "COMPLETED!\n YOUR BONUS: 70K GOLD.", "cake", "70K gold", 70000},
    {"Cleaver", "Cleavers", "cr", 70, "cleaverEffectIco", "COMPLETED!\n YOUR BONUS: 65K GOLD.", "cleaver", "65K gold", 65000},
    {"Duck", "Ducks", "dk", 15, "duckEffectIco", "COMPLETED!\n YOUR BONUS: 10K GOLD.", "duck", "10K gold", 10000},
    {"Egg", "Eggs", "eg", 40, "eggEffectIco", "COMPLETED!\n YOUR BONUS: 10K GOLD.", "egg", "10K gold", 10000},
    {"Firewood", "Firewoods", "wd", 90, "firewoodEffectIco", "COMPLETED!\n YOUR BONUS: 110K GOLD.", "wood", "110K gold", 110000},
    {"Key", "Keys", "ky", 80, "keyEffectIco", "COMPLETED!\n YOUR BONUS: 50K GOLD.", "key", "50K gold", 50000},
    {"Kirpa", "Kirpas", "ka", 85, "kirkaEffectIco", "COMPLETED!\n YOUR BONUS: 75K GOLD.", "kirpa", "75K gold", 75000},
    {"Mallet", "Mallets", "mt", 85, "malletEffectIco", "COMPLETED!\n YOUR BONUS: 60K GOLD.", "mallet", "60K gold", 60000},
    {"Meat", "Meats", "mat", 20, "meatEffectIco", "COMPLETED!\n YOUR BONUS: 30K GOLD.", "meat", "30K gold", 30000},
    {"Motyka", "Motykas", "ma", 30, "motykaEffectIco", "COMPLETED!\n YOUR BONUS: 10K GOLD.", "motyka", "10K gold", 10000},
    {"Rub1", "Rub1s", "r1", 100, "rub1EffectIco", "COMPLETED!\n YOUR BONUS: 100K GOLD.", "r1", "100K gold", 100000},
    {"Rub2", "Rub2s", "r2", 100, "rub2EffectIco", "COMPLETED!\n YOUR BONUS: 100K GOLD.", "r2", "100K gold", 100000},
    {"Rub3", "Rub3s", "r3", 100, "rub3EffectIco", "COMPLETED!\n YOUR BONUS: 100K GOLD.", "r3", "100K gold", 100000},
    {"Shovel", "Shovels", "sl", 50, "shovelEffectIco", "COMPLETED!\n YOUR BONUS: 45K GOLD.", "shovel", "45K gold", 45000},
    {"Arbuz", "Arbuzs", "az", 70, "arbuzEffectIco", "COMPLETED!\n YOUR BONUS: 30K GOLD.", "arbuz", "30K gold", 30000},
}};
// clang-format on

}  // namespace expected
