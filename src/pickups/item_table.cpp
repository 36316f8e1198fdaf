/*
 * Ties each collectable's tag to its stored keys, mission and picture in one constant table, which
 * the two lookups scan from the front. Row positions carry meaning: kind() uses them to pick the
 * stored keys, and the missions list refers to its kinds by the same index.
 */
#include "pickups/item_table.h"

#include "persistence/keys.h"
#include "pickups/item_absorb.h"

namespace pickups {

using A = itemAbsorb;

// The count and flag keys come from the store's key table, which lists the kinds in this order.
constexpr ItemKind kind(std::size_t index, std::string_view tag, int target, int achievement,
                        platform::Picture itemAbsorb::*picture, std::string_view message) {
  // One index picks both keys, so a wrong one would tie a tag to another kind's saved count and
  // paid flag.
  const persistence::ItemKeys& keys = persistence::kItemKeys[index];
  return {tag, keys.count, target, keys.flag, achievement, picture, message};
}

// The numbers after the tag are the target and the achievement: 35 pigs complete a mission whose
// message is number 24. Achievement numbers must stay unique, and 20 is left out because the gold
// bag uses it. The gold in a message is text only; the coins paid stand in kMissionRows, so the
// two must be changed together.
const std::array<ItemKind, 23> kItemKinds = {{
    kind(0, "Sword", 100, 4, &A::swordEffectIco, "COMPLETED!\n YOUR BONUS: SWORD."),
    kind(1, "Pig", 35, 24, &A::pigEffectIco, "COMPLETED!\n YOUR BONUS: 20K GOLD."),
    kind(2, "Korz", 40, 23, &A::korzEffectIco, "COMPLETED!\n YOUR BONUS: 50K GOLD."),
    kind(3, "Emerald", 30, 22, &A::emeraldEffectIco, "COMPLETED!\n YOUR BONUS: 18K GOLD."),
    kind(4, "Book", 60, 21, &A::bookEffectIco, "COMPLETED!\n YOUR BONUS: 50K GOLD."),
    kind(5, "Bomb", 50, 2, &A::bombEffectIco, "COMPLETED!\n YOUR BONUS: 35K GOLD."),
    kind(6, "Bow", 80, 9, &A::bowEffectIco, "COMPLETED!\n YOUR BONUS: 80K GOLD."),
    kind(7, "Butl", 90, 10, &A::bultEffectIco, "COMPLETED!\n YOUR BONUS: 50K GOLD."),
    kind(8, "Cake", 120, 6, &A::cakeEffectIco, "COMPLETED!\n YOUR BONUS: 70K GOLD."),
    kind(9, "Cleaver", 70, 11, &A::cleaverEffectIco, "COMPLETED!\n YOUR BONUS: 65K GOLD."),
    kind(10, "Duck", 15, 7, &A::duckEffectIco, "COMPLETED!\n YOUR BONUS: 10K GOLD."),
    kind(11, "Egg", 40, 1, &A::eggEffectIco, "COMPLETED!\n YOUR BONUS: 10K GOLD."),
    kind(12, "Firewood", 90, 12, &A::firewoodEffectIco, "COMPLETED!\n YOUR BONUS: 110K GOLD."),
    kind(13, "Key", 80, 5, &A::keyEffectIco, "COMPLETED!\n YOUR BONUS: 50K GOLD."),
    kind(14, "Kirpa", 85, 8, &A::kirkaEffectIco, "COMPLETED!\n YOUR BONUS: 75K GOLD."),
    kind(15, "Mallet", 85, 13, &A::malletEffectIco, "COMPLETED!\n YOUR BONUS: 60K GOLD."),
    kind(16, "Meat", 20, 14, &A::meatEffectIco, "COMPLETED!\n YOUR BONUS: 30K GOLD."),
    kind(17, "Motyka", 30, 15, &A::motykaEffectIco, "COMPLETED!\n YOUR BONUS: 10K GOLD."),
    kind(18, "Rub1", 100, 16, &A::rub1EffectIco, "COMPLETED!\n YOUR BONUS: 100K GOLD."),
    kind(19, "Rub2", 100, 17, &A::rub2EffectIco, "COMPLETED!\n YOUR BONUS: 100K GOLD."),
    kind(20, "Rub3", 100, 18, &A::rub3EffectIco, "COMPLETED!\n YOUR BONUS: 100K GOLD."),
    kind(21, "Shovel", 50, 19, &A::shovelEffectIco, "COMPLETED!\n YOUR BONUS: 45K GOLD."),
    kind(22, "Arbuz", 70, 3, &A::arbuzEffectIco, "COMPLETED!\n YOUR BONUS: 30K GOLD."),
}};

const ItemKind* findItemKind(std::string_view tag) {
  for (const ItemKind& k : kItemKinds)
    if (k.tag == tag) return &k;
  return nullptr;
}

// Number 20 gives null here, which GetAchievement relies on to tell the gold bag from the
// missions.
const ItemKind* findAchievement(int number) {
  for (const ItemKind& k : kItemKinds)
    if (k.achievement == number) return &k;
  return nullptr;
}

}  // namespace pickups
