#include "pickups/item_table.h"

#include "pickups/item_absorb.h"

namespace pickups {

using A = itemAbsorb;

const std::array<ItemKind, 23> kItemKinds = {{
    {"Sword", "Swords", 100, "sw", 4, &A::swordEffectIco, "COMPLETED!\n YOUR BONUS: SWORD."},
    {"Pig", "Pigs", 35, "pg", 24, &A::pigEffectIco, "COMPLETED!\n YOUR BONUS: 20K GOLD."},
    {"Korz", "Korzs", 40, "kz", 23, &A::korzEffectIco, "COMPLETED!\n YOUR BONUS: 50K GOLD."},
    {"Emerald", "Emeralds", 30, "em", 22, &A::emeraldEffectIco,
     "COMPLETED!\n YOUR BONUS: 18K GOLD."},
    {"Book", "Books", 60, "bk", 21, &A::bookEffectIco, "COMPLETED!\n YOUR BONUS: 50K GOLD."},
    {"Bomb", "Bombs", 50, "bb", 2, &A::bombEffectIco, "COMPLETED!\n YOUR BONUS: 35K GOLD."},
    {"Bow", "Bows", 80, "bw", 9, &A::bowEffectIco, "COMPLETED!\n YOUR BONUS: 80K GOLD."},
    {"Butl", "Butls", 90, "bl", 10, &A::bultEffectIco, "COMPLETED!\n YOUR BONUS: 50K GOLD."},
    {"Cake", "Cakes", 120, "ce", 6, &A::cakeEffectIco, "COMPLETED!\n YOUR BONUS: 70K GOLD."},
    {"Cleaver", "Cleavers", 70, "cr", 11, &A::cleaverEffectIco,
     "COMPLETED!\n YOUR BONUS: 65K GOLD."},
    {"Duck", "Ducks", 15, "dk", 7, &A::duckEffectIco, "COMPLETED!\n YOUR BONUS: 10K GOLD."},
    {"Egg", "Eggs", 40, "eg", 1, &A::eggEffectIco, "COMPLETED!\n YOUR BONUS: 10K GOLD."},
    {"Firewood", "Firewoods", 90, "wd", 12, &A::firewoodEffectIco,
     "COMPLETED!\n YOUR BONUS: 110K GOLD."},
    {"Key", "Keys", 80, "ky", 5, &A::keyEffectIco, "COMPLETED!\n YOUR BONUS: 50K GOLD."},
    {"Kirpa", "Kirpas", 85, "ka", 8, &A::kirkaEffectIco, "COMPLETED!\n YOUR BONUS: 75K GOLD."},
    {"Mallet", "Mallets", 85, "mt", 13, &A::malletEffectIco, "COMPLETED!\n YOUR BONUS: 60K GOLD."},
    {"Meat", "Meats", 20, "mat", 14, &A::meatEffectIco, "COMPLETED!\n YOUR BONUS: 30K GOLD."},
    {"Motyka", "Motykas", 30, "ma", 15, &A::motykaEffectIco, "COMPLETED!\n YOUR BONUS: 10K GOLD."},
    {"Rub1", "Rub1s", 100, "r1", 16, &A::rub1EffectIco, "COMPLETED!\n YOUR BONUS: 100K GOLD."},
    {"Rub2", "Rub2s", 100, "r2", 17, &A::rub2EffectIco, "COMPLETED!\n YOUR BONUS: 100K GOLD."},
    {"Rub3", "Rub3s", 100, "r3", 18, &A::rub3EffectIco, "COMPLETED!\n YOUR BONUS: 100K GOLD."},
    {"Shovel", "Shovels", 50, "sl", 19, &A::shovelEffectIco, "COMPLETED!\n YOUR BONUS: 45K GOLD."},
    {"Arbuz", "Arbuzs", 70, "az", 3, &A::arbuzEffectIco, "COMPLETED!\n YOUR BONUS: 30K GOLD."},
}};

const ItemKind* findItemKind(std::string_view tag) {
  for (const ItemKind& k : kItemKinds)
    if (k.tag == tag) return &k;
  return nullptr;
}

const ItemKind* findAchievement(int number) {
  for (const ItemKind& k : kItemKinds)
    if (k.achievement == number) return &k;
  return nullptr;
}

}  // namespace pickups
