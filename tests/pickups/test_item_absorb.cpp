// Pickups by tag: coins, the gold bag, items and their mission messages, potatoes, effects.
#include <gtest/gtest.h>

#include "pickups/expected_kinds.h"
#include "pickups/item_absorb.h"
#include "support/run_until.h"
#include "support/track_world.h"

using namespace platform;
using fixtures::World;

namespace {

// Lets the runner touch pickups by tag and checks what follows: run state, stored counts, the
// message window, sounds and spawned effects. Each touch returns a handle that tests false once
// the pickup is destroyed, which separates a collected pickup from one left lying. Tests that need
// a message seed the stored count just below its target, because the message depends on the exact
// count. This helper reads the name of the picture in the shared message window.
std::string infoTextureName(World& w) { return w.absorb->infoImage->picture()->texture->name; }

}  // namespace

TEST(itemAbsorb, CoinCountsOneOrTwoUnderDoubleCoins) {
  World w;
  auto coin = w.touch("Coin");
  EXPECT_EQ(w.rs().coin, 1);
  EXPECT_FALSE(coin) << "the coin is destroyed";
  EXPECT_EQ((*w.spawned)["CoinFx"], 1);
  EXPECT_EQ(w.sounds(), (std::vector<std::string>{"Coin"}));
  w.rs().doubleCoin = true;
  w.rs().doubleCoinTime = 10;
  w.touch("Coin");
  // One from the first coin plus two from the doubled one.
  EXPECT_EQ(w.rs().coin, 3);
}

TEST(itemAbsorb, CoinMetByTwoRunnerCollidersCountsOnce) {
  // The callback changes the world during its construction, so the second box is there before a
  // coin is touched.
  World w([](Engine&, World& self) {
    // A second moving box on the runner's object overlaps the same coins.
    self.player->addComponent<Collider>(Vec3{0, 1, 0}, Vec3{1, 2, 1}, true).setKinematic(true);
  });
  w.touch("Coin");
  // Two colliders meet the coin, but only the first contact may pay and spawn the effect.
  EXPECT_EQ(w.rs().coin, 1);
  EXPECT_EQ((*w.spawned)["CoinFx"], 1);
}

TEST(itemAbsorb, GoldBagPays150Or300WithTheSameMessage) {
  for (bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "double coins" : "plain");
    World w;
    w.rs().doubleCoin = doubled;
    w.rs().doubleCoinTime = 10;
    auto bag = w.touch("GoldPack");
    EXPECT_FALSE(bag);
    EXPECT_EQ(w.rs().coin, doubled ? 300 : 150);
    EXPECT_TRUE(w.infoWindow->activeSelf());
    // The text says 150 even when 300 coins are paid.
    EXPECT_EQ(w.absorb->infoText->text(), "YAHOO-H!\n BAG +150 GOLD.");
    EXPECT_EQ(infoTextureName(w), "bagGold");
    // No pickup effect or sound of its own: the message plays "Push".
    EXPECT_EQ(w.sounds(), (std::vector<std::string>{"Push"}));
    EXPECT_TRUE(w.spawned->empty());
  }
}

TEST(itemAbsorb, ItemAtExactTargetShowsItsMessageOnlyWhileUnpaid) {
  struct Case {
    const char* what;
    // The collection count before the touch; storedAfter is the count after it. The pickup is
    // counted in each case, whether a message appears or not.
    int stored;
    // 1 means that the mission's reward has been paid, which silences the message.
    int flag;
    int storedAfter;
    bool message;
  };
  const Case cases[] = {
      {"reaches 35 unpaid", 34, 0, 35, true},
      {"passes the target", 35, 0, 36, false},
      {"reaches 35 but paid", 34, 1, 35, false},
      {"far below", 3, 0, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.store.setInt("Pigs", c.stored);
    w.store.setInt("pg", c.flag);
    w.touch("Pig");
    EXPECT_EQ(w.store.getInt("Pigs"), c.storedAfter);
    // The component's field holds the value it read before adding one: with 34 stored it stays 34
    // while the store moves to 35. The message test is on equality with 35, so going from 35 to 36
    // shows nothing.
    EXPECT_EQ(w.absorb->pigCount, c.stored) << "the count as read before the pickup";
    EXPECT_EQ(w.infoWindow->activeSelf(), c.message);
    if (c.message) {
      EXPECT_EQ(w.absorb->infoText->text(), "COMPLETED!\n YOUR BONUS: 20K GOLD.");
      EXPECT_EQ(infoTextureName(w), "pigEffectIco");
    }
    EXPECT_EQ(w.store.getInt("pg"), c.flag) << "the message never pays";
  }
}

TEST(itemAbsorb, FirstSwordOnAFreshInstallStoresOne) {
  World w;
  // Makes sure the key is really absent, so the count starts from the missing value 0 and not from
  // a stored zero.
  ASSERT_FALSE(w.store.hasKey("Swords"));
  w.touch("Sword");
  EXPECT_EQ(w.store.getInt("Swords"), 1);
  EXPECT_EQ(w.sounds(), (std::vector<std::string>{"Item"}));
  EXPECT_EQ(w.absorb->itemEffectMaterial->mainTexture()->name, "swordEffectIco");
}

// Every kind counts under its own key and shows its own message and picture at exactly its
// target, not one pickup before.
TEST(itemAbsorb, EveryKindCountsUnderItsKeyAndShowsItsMessageAtItsTarget) {
  for (const expected::Kind& k : expected::kKinds) {
    SCOPED_TRACE(k.tag);
    World w;
    // Two below the target, so the first touch stops one short and the second reaches it. For the
    // pig, 33 becomes 34 and then 35.
    w.store.setInt(k.count, k.target - 2);
    w.store.setInt(k.flag, 0);
    w.touch(k.tag);
    EXPECT_EQ(w.store.getInt(k.count), k.target - 1);
    EXPECT_FALSE(w.infoWindow->activeSelf()) << "one short of the target";
    EXPECT_EQ(w.absorb->itemEffectMaterial->mainTexture()->name, k.picture);
    w.touch(k.tag);
    EXPECT_EQ(w.store.getInt(k.count), k.target);
    ASSERT_TRUE(w.infoWindow->activeSelf()) << "at the target";
    EXPECT_EQ(w.absorb->infoText->text(), k.message);
    EXPECT_EQ(infoTextureName(w), k.picture);
    EXPECT_EQ(w.store.getInt(k.flag), 0) << "the message never pays";
    // Each pickup plays its own sound, and the message that opens on the second adds "Push" after
    // it.
    EXPECT_EQ(w.sounds(), (std::vector<std::string>{"Item", "Item", "Push"}));
    EXPECT_EQ((*w.spawned)["ItemFx"], 2);
  }
}

TEST(itemAbsorb, ItemEffectRidesWithTheRunnerWhileCoinEffectsStay) {
  World w;
  w.touch("Coin");
  w.touch("Duck");
  GameObject* coinFx = w.engine.find("CoinFx");
  GameObject* itemFx = w.engine.find("ItemFx");
  ASSERT_TRUE(coinFx && itemFx);
  // Kept by value, so it still holds the old place after the runner is moved below.
  const Vec3 runnerAt = w.player->transform().position();
  EXPECT_EQ(coinFx->transform().position(), runnerAt + Vec3(1.2f, 4, 7));
  EXPECT_EQ(itemFx->transform().position(), runnerAt + Vec3(0, 3, 2));
  // The item effect is a child of the runner and keeps its offset: after a move of 10 along z, its
  // offset of 2 from the old place becomes 12. The coin effect stays where it was spawned.
  EXPECT_EQ(itemFx->transform().parent(), &w.player->transform());
  w.player->transform().setPosition(runnerAt + Vec3(0, 0, 10));
  EXPECT_EQ(itemFx->transform().position(), runnerAt + Vec3(0, 3, 12));
  EXPECT_EQ(coinFx->transform().position(), runnerAt + Vec3(1.2f, 4, 7));
}

TEST(itemAbsorb, PotatoAddsAStoredLifeAndAsksForTheLabelRefresh) {
  World w;
  w.touch("Potato");
  EXPECT_EQ(w.store.getInt("Potatos"), 1);
  // The run state carries the request for the label refresh; the count itself goes to the store.
  EXPECT_TRUE(w.rs().getPotato);
  EXPECT_EQ(w.sounds(), (std::vector<std::string>{"Life"}));
  EXPECT_EQ(w.absorb->itemEffectMaterial->mainTexture()->name, "lifeEffectIco");
  w.touch("Potato");
  EXPECT_EQ(w.store.getInt("Potatos"), 2);
  // Again the value read before the pickup, so it is 1 while 2 is stored.
  EXPECT_EQ(w.absorb->potatoCount, 1);
}

TEST(itemAbsorb, UnknownTagsAreLeftAlone) {
  World w;
  auto lava = w.touch("Lava");
  auto power = w.touch("Power");
  // Both handles still hold, so objects with these tags are not destroyed by the component.
  EXPECT_TRUE(lava);
  EXPECT_TRUE(power);
  EXPECT_TRUE(w.sounds().empty());
  EXPECT_EQ(w.rs().coin, 0);
}

TEST(itemAbsorb, TheDeadRunnerPicksUpNothing) {
  struct Case {
    const char* tag;
    // Left null for tags whose pickup raises no stored count here; the seeding and the comparison
    // below are then skipped.
    const char* key = nullptr;  // a stored count the pickup would raise
    int stored = 0;
  };
  const Case cases[] = {
      {"Coin"},
      {"GoldPack"},
      {"Potato", "Potatos", 2},
      // One short of the duck's target: a pickup would also show its message.
      {"Duck", "Ducks", 14},
      {"Magnet"},
      {"Fly"},
      {"Plane"},
      {"Bots"},
      {"Star"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    World w;
    if (c.key) w.store.setInt(c.key, c.stored);
    // Set before the touch, since the pickup looks at it on contact.
    w.rs().iDie = true;
    auto pickup = w.touch(c.tag);
    EXPECT_TRUE(pickup) << "left where it lies";
    EXPECT_EQ(w.rs().coin, 0);
    if (c.key) {
      EXPECT_EQ(w.store.getInt(c.key), c.stored);
    }
    // None of the power-ups may start either, though the cases include their tags.
    EXPECT_FALSE(w.rs().iMagnet || w.rs().iFly || w.rs().iPlane || w.rs().doubleJump ||
                 w.rs().doubleCoin);
    EXPECT_FALSE(w.rs().getPotato);
    EXPECT_FALSE(w.infoWindow->activeSelf());
    EXPECT_TRUE(w.sounds().empty());
    EXPECT_TRUE(w.spawned->empty());
    EXPECT_EQ(w.entryCount(), 0u);
  }
}

TEST(itemAbsorb, SecondMessageReplacesTheFirstAndClosesWithIt) {
  World w;
  // Both counts sit one below their targets of 15 and 120, so a single touch of each opens a
  // message.
  w.store.setInt("Ducks", 14);
  w.store.setInt("Cakes", 119);
  w.touch("Duck");
  ASSERT_TRUE(w.infoWindow->activeSelf());
  // The close is timed from the first message, so this moment is noted before the second one
  // opens.
  const double opened = w.engine.time().time();
  w.runner.run(120);  // two seconds
  w.touch("Cake");
  EXPECT_EQ(w.absorb->infoText->text(), "COMPLETED!\n YOUR BONUS: 70K GOLD.");
  EXPECT_EQ(infoTextureName(w), "cakeEffectIco");
  // The first routine closes the shared window five seconds after it opened it.
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return w.engine.time().time() >= opened + 4.9; }, 300,
      "4.9 s of game time since the first message"));
  // Still open just before the five seconds are over, now with the second text.
  EXPECT_TRUE(w.infoWindow->activeSelf());
  // Twelve frames are 0.2 seconds, which carries the time past the five-second mark. The window
  // closes although the second message has been up for only about three seconds.
  w.runner.run(12);
  EXPECT_FALSE(w.infoWindow->activeSelf());
}

TEST(itemAbsorb, MessageCountsGameTimeOnly) {
  World w;
  w.store.setInt("Ducks", 14);
  w.touch("Duck");
  w.engine.time().setTimeScale(0);
  // Ten seconds' worth of frames at time scale 0 add no game time, so the message's wait does not
  // advance.
  w.runner.run(600);
  EXPECT_TRUE(w.infoWindow->activeSelf());
  w.engine.time().setTimeScale(1);
  // Five seconds of running game time at 60 frames a second, enough for the wait to end.
  w.runner.run(300);
  EXPECT_FALSE(w.infoWindow->activeSelf());
}
