// The missions list: first-time set-up, labels, and each reached mission paid once.
#include <gtest/gtest.h>

#include <climits>

#include "fixtures/missions_scene.h"
#include "persistence/keys.h"
#include "pickups/item_table.h"

using fixtures::MissionsScene;
namespace keys = persistence::keys;

// The scene's constructor already starts the list, here on an unseeded store, so the results can
// be read at once.
TEST(MissionsList, FirstStartCreatesTheCountsAndFlagsAndOnePotato) {
  MissionsScene m;
  // Every flag and every count but the swords': 44 keys besides the pig count.
  int created = 0;
  for (const auto& k : persistence::kItemKeys) {
    EXPECT_TRUE(m.store.hasKey(k.flag)) << k.flag;
    EXPECT_EQ(m.store.getInt(k.flag), 0) << k.flag;
    // The first item is the swords: its flag has been checked above, and only its count is left
    // out.
    if (k.count == persistence::kItemKeys.front().count) continue;
    EXPECT_TRUE(m.store.hasKey(k.count)) << k.count;
    EXPECT_EQ(m.store.getInt(k.count), 0) << k.count;
    ++created;
  }
  // With 23 items this is 22 counts plus 23 flags, and the pig count is among the 22.
  EXPECT_EQ(created + static_cast<int>(persistence::kItemKeys.size()), 45);
  EXPECT_FALSE(m.store.hasKey(persistence::kItemKeys.front().count)) << "swords come with a sword";
  EXPECT_EQ(m.store.getInt(keys::Potatos), 1);
  for (const auto& row : pickups::kMissionRows)
    EXPECT_EQ(m.text(row.name), "0 / " + std::to_string(row.kind().target)) << row.name;
  // The loop takes its targets from the table itself; these two literals pin the table's values.
  EXPECT_EQ(m.text("pig"), "0 / 35");
  EXPECT_EQ(m.text("cake"), "0 / 120");
}

TEST(MissionsList, SetUpIsGuardedByThePigCountAndKeepsStoredPotatoes) {
  {
    // The callback seeds the store before the list starts. A stored pig count is enough to skip
    // the whole set-up, so the flags, the other counts and the first potato stay absent.
    MissionsScene m([](persistence::ProgressStore& s) { s.setInt("Pigs", 3); });
    EXPECT_FALSE(m.store.hasKey("pg"));
    EXPECT_FALSE(m.store.hasKey("Bombs"));
    EXPECT_FALSE(m.store.hasKey(keys::Potatos));
    EXPECT_EQ(m.text("pig"), "3 / 35");
  }
  {
    // Without a pig count the set-up runs, but it keeps what is stored: 4 potatoes are not put
    // back to 1.
    MissionsScene m([](persistence::ProgressStore& s) {
      s.setInt(keys::Potatos, 4);
      s.setInt("ce", 1);
    });
    EXPECT_EQ(m.store.getInt(keys::Potatos), 4);
    EXPECT_EQ(m.store.getInt("ce"), 1) << "an existing flag is kept";
  }
}

TEST(MissionsList, ReachedMissionsPayOnceAndShowTheirReward) {
  struct Case {
    const char* countKey;
    int count;
    const char* row;
    const char* text;
    int paid;  // coins paid at the first start
    // Separate from paid, because the sword mission is marked as paid without giving coins.
    int flag;
  } cases[] = {
      {"Pigs", 37, "pig", "20K gold", 20000, 1},
      {"Pigs", 35, "pig", "20K gold", 20000, 1},
      {"Pigs", 34, "pig", "34 / 35", 0, 0},
      {"Cakes", 119, "cake", "119 / 120", 0, 0},
      {"Cakes", 120, "cake", "70K gold", 70000, 1},
      {"Firewoods", 90, "wood", "110K gold", 110000, 1},
      {"Rub2s", 100, "r2", "100K gold", 100000, 1},
      {"Swords", 100, "sword", "SWORD ADD", 0, 1},
      {"Swords", 99, "sword", "99 / 100", 0, 0},
  };
  for (const Case& c : cases) {
    // Cases without a pig count also go through the first-time set-up, which has to leave the
    // seeded count alone.
    MissionsScene m([&](persistence::ProgressStore& s) {
      s.setInt(keys::Coins, 1000);
      s.setInt(c.countKey, c.count);
    });
    EXPECT_EQ(m.text(c.row), c.text) << c.countKey << " " << c.count;
    EXPECT_EQ(m.store.getInt(keys::Coins), 1000 + c.paid) << c.countKey << " " << c.count;
    EXPECT_EQ(m.paidShown(c.row), c.flag == 1);
    // The second start finds the mission already paid: 37 pigs leave 21000 coins, not 41000.
    m.start();
    EXPECT_EQ(m.text(c.row), c.text) << "again";
    EXPECT_EQ(m.store.getInt(keys::Coins), 1000 + c.paid) << "paid once: " << c.countKey;
  }
}

TEST(MissionsList, PaidMissionPaysNothingMoreAndSeveralPayInOneStart) {
  MissionsScene m([](persistence::ProgressStore& s) {
    // The pig count makes the list skip its set-up, so the duck and egg flags do not exist yet; a
    // missing flag counts as unpaid.
    s.setInt("Pigs", 40);
    s.setInt("pg", 1);
    s.setInt("Ducks", 15);
    s.setInt("Eggs", 41);
  });
  EXPECT_EQ(m.text("pig"), "20K gold");
  EXPECT_EQ(m.store.getInt(keys::Coins), 20000) << "duck and egg, not the paid pig";
  EXPECT_EQ(m.store.getInt("dk"), 1);
  EXPECT_EQ(m.store.getInt("eg"), 1);
}

// Adding 20000 to INT_MAX - 5000 would pass the limit by 15000, so the total stops at INT_MAX. A
// negative total still gets the full reward.
TEST(MissionsList, RewardsSaturateAtTheCoinLimit) {
  struct Case {
    int coins;
    int after;
  } cases[] = {{INT_MAX - 5000, INT_MAX}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN + 20000}};
  for (const Case& c : cases) {
    MissionsScene m([&](persistence::ProgressStore& s) {
      s.setInt(keys::Coins, c.coins);
      s.setInt("Pigs", 35);
    });
    EXPECT_EQ(m.store.getInt(keys::Coins), c.after) << c.coins;
  }
}
