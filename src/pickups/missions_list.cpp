/*
 * Ties the stored collection counts to the missions shown on screen. A fixed table links every row
 * to an item kind by index, to a label field of the list and to a reward. onCreate fills in
 * missing store keys, then onStart compares counts with targets, writes the labels, pays and sets
 * the marks. The stored flag outlives the list, so a mission paid by an earlier list still shows
 * its done text but adds no more coins.
 */
#include "pickups/missions_list.h"

#include <string>

#include "persistence/keys.h"
#include "persistence/progress.h"
#include "persistence/stored_coins.h"
#include "pickups/item_table.h"
#include "platform/core/engine.h"

namespace pickups {

using L = MissionsList;

namespace {
// Position of the pig in kMissionRows, not its item index. Reordering the rows means changing this
// too, or another kind's count decides whether the keys are created.
constexpr std::size_t kPigRow = 1;
}  // namespace

// clang-format off
const std::array<MissionRow, 23> kMissionRows = {{
    {0, "sword", &L::sword, "SWORD ADD", 0, "Sword"},
    {1, "pig", &L::pig, "20K gold", 20000, "Pig"},
    {4, "book", &L::book, "50K gold", 50000, "Book"},
    {3, "emerald", &L::emerald, "18K gold", 18000, "Emerald"},
    {2, "korz", &L::korz, "50K gold", 50000, "Fruit basket"},
    {22, "arbuz", &L::arbuz, "30K gold", 30000, "Watermelon"},
    {5, "bomb", &L::bomb, "35K gold", 35000, "Bomb"},
    {6, "bow", &L::bow, "80K gold", 80000, "Bow"},
    {7, "butl", &L::butl, "50K gold", 50000, "Bottle"},
    {8, "cake", &L::cake, "70K gold", 70000, "Cake"},
    {9, "cleaver", &L::cleaver, "65K gold", 65000, "Cleaver"},
    {10, "duck", &L::duck, "10K gold", 10000, "Duck"},
    {11, "egg", &L::egg, "10K gold", 10000, "Egg"},
    {12, "wood", &L::wood, "110K gold", 110000, "Firewood"},
    {13, "key", &L::key, "50K gold", 50000, "Key"},
    {14, "kirpa", &L::kirpa, "75K gold", 75000, "Brick"},
    {15, "mallet", &L::mallet, "60K gold", 60000, "Mallet"},
    {16, "meat", &L::meat, "30K gold", 30000, "Meat"},
    {17, "motyka", &L::motyka, "10K gold", 10000, "Hoe"},
    {18, "r1", &L::r1, "100K gold", 100000, "Ruby"},
    {19, "r2", &L::r2, "100K gold", 100000, "Sapphire"},
    {20, "r3", &L::r3, "100K gold", 100000, "Amethyst"},
    {21, "shovel", &L::shovel, "45K gold", 45000, "Shovel"},
}};
// clang-format on

const ItemKind& MissionRow::kind() const { return kItemKinds[item]; }

// --- Creation: the first list on a device creates the counts and flags, and one potato

void MissionsList::onCreate() {
  persistence::ProgressStore& s = store();
  // The pig count stands for the whole set: when it exists, nothing is created.
  const std::string_view pigs = kMissionRows[kPigRow].kind().countKey;
  if (s.hasKey(pigs)) return;
  // Once this is written, the count loop below finds the pig's key present and leaves it alone.
  s.setInt(pigs, 0);
  // Keeps a value that is already there, so a count gathered before the first list was opened
  // survives.
  auto create = [&](std::string_view key) {
    if (!s.hasKey(key)) s.setInt(key, 0);
  };
  for (const MissionRow& row : kMissionRows) create(row.kind().flagKey);
  // Every count but the swords, which come into being with the first sword picked up.
  for (const MissionRow& row : kMissionRows)
    if (row.reward != 0) create(row.kind().countKey);
  if (!s.hasKey(persistence::keys::Potatos)) s.setInt(persistence::keys::Potatos, 1);
}

// --- First frame: labels, and the payments of reached missions

void MissionsList::onStart() {
  persistence::ProgressStore& s = store();
  paidNow.clear();
  for (std::size_t i = 0; i < kMissionRows.size(); ++i) {
    const MissionRow& row = kMissionRows[i];
    const ItemKind& kind = row.kind();
    const int count = s.getInt(kind.countKey);
    // An unset label skips the text alone; the payment below still runs.
    Label& label = this->*(row.label);
    if (count >= kind.target) {
      if (label) label->setText(std::string(row.doneText));
      if (s.getInt(kind.flagKey) == 0) {
        // Setting the flag closes this branch for later lists. The sword, with reward 0, is
        // flagged and reported in paidNow but adds no coins.
        s.setInt(kind.flagKey, 1);
        if (row.reward != 0) persistence::addStoredCoins(s, row.reward);
        // This is the row's position, not the item index: the watermelon is pushed as 5, though
        // its item is 22.
        paidNow.push_back(i);
      }
    } else if (label) {
      label->setText(std::to_string(count) + " / " + std::to_string(kind.target));
    }
    // The flag is read again so that a mission paid a moment ago shows its mark in this same pass.
    if (paidMarks[i]) paidMarks[i]->setActive(s.getInt(kind.flagKey) == 1);
    if (rewardMarks[i]) rewardMarks[i]->setActive(count < kind.target);
  }
}

persistence::ProgressStore& MissionsList::store() { return persistence::progress(engine()); }

}  // namespace pickups
