// The missions list: first-time set-up, labels, and each reached mission paid once.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "persistence/keys.h"
#include "pickups/expected_kinds.h"
#include "support/missions_scene.h"

using fixtures::MissionsScene;
namespace keys = persistence::keys;

// An empty store has no pig count, which is what makes the start write the defaults checked here.
TEST(MissionsList, FirstStartCreatesTheCountsAndFlagsAndOnePotato) {
  MissionsScene m;
  for (const expected::Kind& k : expected::kKinds) {
    SCOPED_TRACE(k.row);
    EXPECT_TRUE(m.store.hasKey(k.flag)) << k.flag;
    // A missing key also reads as 0, as the swords' count shows below, so it is the hasKey check
    // that proves the flag was written.
    EXPECT_EQ(m.store.getInt(k.flag), 0) << k.flag;
    // Every count but the swords', which come with the first sword.
    EXPECT_EQ(m.store.hasKey(k.count), std::string_view(k.count) != "Swords") << k.count;
    EXPECT_EQ(m.store.getInt(k.count), 0) << k.count;
    EXPECT_EQ(m.text(k.row), "0 / " + std::to_string(k.target));
  }
  EXPECT_EQ(m.store.getInt(keys::Potatos), 1);
}

TEST(MissionsList, SetUpIsGuardedByThePigCountAndKeepsStoredPotatoes) {
  {
    // A stored pig count alone marks the set-up as done: no flag, other count or first potato is
    // written, yet the label still shows the stored 3.
    MissionsScene m([](persistence::ProgressStore& s) { s.setInt("Pigs", 3); });
    EXPECT_FALSE(m.store.hasKey("pg"));
    EXPECT_FALSE(m.store.hasKey("Bombs"));
    EXPECT_FALSE(m.store.hasKey(keys::Potatos));
    EXPECT_EQ(m.text("pig"), "3 / 35");
  }
  {
    // Without a pig count the set-up does run, but it fills in only what is absent: the 4 potatoes
    // are not reset to the usual 1.
    MissionsScene m([](persistence::ProgressStore& s) {
      s.setInt(keys::Potatos, 4);
      s.setInt("ce", 1);
    });
    EXPECT_EQ(m.store.getInt(keys::Potatos), 4);
    EXPECT_EQ(m.store.getInt("ce"), 1) << "an existing flag is kept";
  }
}

// One short of its target a mission shows its count and pays nothing; at the target it shows its
// reward, pays it, and pays it once.
TEST(MissionsList, EachMissionPaysItsRewardOnceAtItsTargetAndNotBefore) {
  for (const expected::Kind& k : expected::kKinds) {
    SCOPED_TRACE(k.row);
    {
      MissionsScene m([&](persistence::ProgressStore& s) {
        s.setInt(keys::Coins, 1000);
        s.setInt(k.count, k.target - 1);
      });
      EXPECT_EQ(m.text(k.row), std::to_string(k.target - 1) + " / " + std::to_string(k.target));
      EXPECT_EQ(m.store.getInt(keys::Coins), 1000);
      EXPECT_EQ(m.store.getInt(k.flag), 0);
      EXPECT_FALSE(m.paidShown(k.row));
    }
    MissionsScene m([&](persistence::ProgressStore& s) {
      s.setInt(keys::Coins, 1000);
      s.setInt(k.count, k.target);
    });
    EXPECT_EQ(m.text(k.row), k.done);
    EXPECT_EQ(m.store.getInt(keys::Coins), 1000 + k.reward);
    EXPECT_EQ(m.store.getInt(k.flag), 1);
    EXPECT_TRUE(m.paidShown(k.row));
    // The second start reads the same store. The count is still at its target, so the label stays
    // the reward, while the flag, now 1, holds back the payment.
    m.start();
    EXPECT_EQ(m.text(k.row), k.done) << "again";
    EXPECT_EQ(m.store.getInt(keys::Coins), 1000 + k.reward) << "paid once";
  }
}

TEST(MissionsList, PaidMissionPaysNothingMoreAndSeveralPayInOneStart) {
  MissionsScene m([](persistence::ProgressStore& s) {
    s.setInt("Pigs", 40);
    s.setInt("pg", 1);
    s.setInt("Ducks", 15);
    // The pig count skips the set-up, so the duck and egg flags are absent, read as unpaid, and
    // are first written by the payment. Coins are absent too, so the sum starts from 0.
    s.setInt("Eggs", 41);
  });
  EXPECT_EQ(m.text("pig"), "20K gold");
  EXPECT_EQ(m.store.getInt(keys::Coins), 20000) << "duck and egg, not the paid pig";
  EXPECT_EQ(m.store.getInt("dk"), 1);
  EXPECT_EQ(m.store.getInt("eg"), 1);
}

TEST(MissionsList, RewardsSaturateAtTheCoinLimit) {
  struct Case {
    int coins;
    // The pig reward is 20000. From INT_MAX - 5000 the sum would overflow and is held at INT_MAX;
    // from INT_MIN it fits, so a negative balance simply rises by the full reward.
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
