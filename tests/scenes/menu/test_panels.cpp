// The shop, missions and gift panels driven as a player would, through their buttons, and read
// back through --dump-state's "shop", "missions" and "gift" sections.
#include <gtest/gtest.h>

#include <climits>

#include "persistence/keys.h"
#include "run/char_rotate.h"
#include "scenes/menu/panels_fixture.h"

using scenes_test::PanelsRun;
namespace keys = persistence::keys;

namespace {

// Takes a fresh dump on each call and returns a copy of one section, so a section held across a
// tap or a run still shows the old state and has to be taken again. A missing key gives a default
// Json instead of a null pointer.
platform::Json section(PanelsRun& p, const std::string& key) {
  platform::Json all = p.engine.dumpState();
  const platform::Json* s = all.get(key);
  return s ? *s : platform::Json();
}

// A missing key and a JSON null both read as "(null)", so neither can pass for an empty string in
// a comparison.
std::string str(const platform::Json& j, const std::string& key) {
  const platform::Json* v = j.get(key);
  return v && !v->isNull() ? v->string() : "(null)";
}

// A missing key reads as false, just like a stored false, so only an expected true also proves
// that the key is in the dump.
bool flag(const platform::Json& j, const std::string& key) {
  const platform::Json* v = j.get(key);
  return v && v->boolean();
}

// INT_MIN stands for a missing key because 0 and 1 are values the tests expect. The cast drops a
// fraction.
int number(const platform::Json& j, const std::string& key) {
  const platform::Json* v = j.get(key);
  return v ? static_cast<int>(v->number()) : INT_MIN;
}

}  // namespace

TEST(ShopPanel, BuySelectAndWearACharacterThroughTheButtons) {
  PanelsRun p([](persistence::ProgressStore& s) { s.setInt(keys::Coins, 10500); });
  // 480 frames are 8 seconds at 60 frames a second, and the gift panel is gone soon after second
  // 7. The day's 300 coins are in the store by then too.
  p.run(480);  // past the gift panel
  p.tap("ShopButton");
  auto shop = section(p, "shop");
  EXPECT_TRUE(flag(shop, "isMenu"));
  EXPECT_EQ(str(shop, "selectButtonText"), "Selected");
  EXPECT_TRUE(flag(shop, "selectShown"));

  p.tap("ShopPrevButton");  // already at the first: stays
  p.tap("ShopNextButton");
  shop = section(p, "shop");
  EXPECT_EQ(number(shop, "numb"), 1);
  EXPECT_EQ(str(shop, "price"), "10 000");
  EXPECT_TRUE(flag(shop, "buyShown"));
  EXPECT_FALSE(flag(shop, "selectShown"));

  p.tap("ShopBuyButton");
  EXPECT_EQ(p.store->getInt(keys::Characters[1]), 1);
  EXPECT_EQ(p.store->getInt(keys::Coins), 800) << "10500 and the day's 300, less 10000";
  EXPECT_EQ(str(section(p, "shop"), "selectButtonText"), "Select");
  p.tap("ShopSelectButton");
  // The shop's numb and the Characters keys count from 0 but the stored Player counts from 1, so
  // the character at numb 1 is owned through Characters[1] and selected as 2.
  EXPECT_EQ(p.store->getInt(keys::Player), 2);
  EXPECT_EQ(str(section(p, "shop"), "selectButtonText"), "Selected");
  EXPECT_EQ(number(section(p, "shop"), "applied"), 1) << "worn once the shop closes";

  p.tap("ShopCloseButton");
  shop = section(p, "shop");
  EXPECT_FALSE(flag(shop, "isMenu"));
  EXPECT_EQ(number(shop, "applied"), 2);
}

TEST(ShopPanel, FindsTheMenuCharactersParts) {
  PanelsRun p;
  auto* root = p.engine.find("MenuCharacter");
  ASSERT_TRUE(root);
  const assets::CharacterParts parts = assets::findCharacterParts(*root);
  ASSERT_TRUE(parts.torso && parts.head && parts.armR && parts.legL);
  EXPECT_EQ(parts.torso->name(), "Torso");
  EXPECT_EQ(parts.armR->name(), "ArmR");
  EXPECT_EQ(&parts.head->transform().parent()->gameObject(), parts.torso);
  EXPECT_FALSE(assets::findCharacterParts(*p.engine.find("MainCamera")).torso);
}

TEST(ShopPanel, AccessoriesAndSwordReachTheDump) {
  PanelsRun p([](persistence::ProgressStore& s) {
    // Player counts from 1, so character 8 needs the owned mark at index 7.
    s.setInt(keys::Player, 8);
    s.setInt(keys::Characters[7], 1);
    // A count of 100 in the first item kind is what brings out the sword checked below.
    s.setInt(persistence::kItemKeys.front().count, 100);
  });
  auto shop = section(p, "shop");
  EXPECT_TRUE(flag(shop, "swordShown"));
  std::vector<std::string> names;
  for (const auto& n : shop.get("accessories")->elements()) names.push_back(n.string());
  EXPECT_EQ(names, (std::vector<std::string>{"krukMenu", "capMenu"})) << "on the menu's character";
}

TEST(ShopPanel, ASidewaysDragTurnsThePreviewUntilTheFingerLifts) {
  PanelsRun p;
  p.run(480);
  p.tap("ShopButton");
  auto* model = p.engine.find("MenuCharacter");
  ASSERT_TRUE(model);
  const platform::Quat before = model->transform().rotation();
  const platform::Vec2 at{270, 500};
  // The hook runs before each frame until it is replaced, so this one is stepped just once to
  // begin the touch a single time.
  p.runner.setBeforeFrame([&](platform::Engine& e, std::uint64_t) { e.input().touchBegan(0, at); });
  p.runner.step();
  // The same moved position, 50 to the left of the start, is sent in each of the ten frames, so
  // the finger stays down while the model turns.
  p.runner.setBeforeFrame([&](platform::Engine& e, std::uint64_t) {
    e.input().touchMoved(0, {220, 500});
  });
  p.run(10);
  const platform::Quat turned = model->transform().rotation();
  // The dot product of two unit quaternions is the cosine of half the angle between them, so a gap
  // above 1e-4 from 1 means a turn of more than about 1.6 degrees.
  EXPECT_GT(std::abs(glm::dot(before, turned) - 1), 1e-4f) << "the drag turns the model";
  p.runner.setBeforeFrame([&](platform::Engine& e, std::uint64_t) {
    e.input().touchEnded(0, {220, 500});
  });
  p.runner.step();
  // Without clearing the hook the lift would be sent again in the ten frames below. The rotation
  // is read after the lift has had its frame, so only turning beyond that point counts.
  p.runner.setBeforeFrame({});
  const platform::Quat lifted = model->transform().rotation();
  p.run(10);
  EXPECT_NEAR(glm::dot(lifted, model->transform().rotation()), 1, 1e-6f) << "and stops";
  p.tap("ShopCloseButton");
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 when
  // the model faces front again; abs accepts both.
  EXPECT_NEAR(std::abs(glm::dot(before, model->transform().rotation())), 1, 1e-6f)
      << "facing front again once the shop closes";
}

TEST(ShopPanel, RewardButtonPlaysTheAdvertThenPaysAPrize) {
  PanelsRun p;
  p.run(480);
  p.tap("ShopButton");
  // Read after the 480 frames, when the day's gift is already paid, so the difference at the end
  // is the prize alone.
  const int coins = p.store->getInt(keys::Coins);
  p.tap("RewardButton");
  EXPECT_TRUE(p.shop->rewardAdvert->activeSelf());
  EXPECT_FALSE(platform::locateUiElement(p.engine, "RewardButton")) << "gone while it plays";
  // 4.8 seconds make about 288 frames; the last 0.1 second is slack, so the check does not fall on
  // the very frame where the window opens.
  p.run(static_cast<int>((3 + 1.7 + 0.1) * 60));  // the advert, then the wait for the window
  EXPECT_FALSE(p.shop->rewardAdvert->activeSelf());
  EXPECT_TRUE(p.shop->rewardWindow->activeSelf());
  p.run(3 * 60);
  EXPECT_FALSE(p.shop->rewardWindow->activeSelf());
  const int gold = p.store->getInt(keys::Coins) - coins;
  // The prize may be one of five amounts, so the test accepts each of them and prints the one it
  // got if it is none of these.
  EXPECT_TRUE(gold == 100 || gold == 150 || gold == 250 || gold == 300 || gold == 500) << gold;
}

TEST(MissionsPanel, ListsAll23AndPaysReachedOnesOnce) {
  PanelsRun p([](persistence::ProgressStore& s) {
    // 40 pigs and 100 swords reach their goals while 77 cakes of 120 do not. The sword mission
    // pays no coins, so the total below holds only the pig's 20000 and the gift's 300.
    s.setInt("Pigs", 40);
    s.setInt("Cakes", 77);
    s.setInt("Swords", 100);
  });
  const platform::Json rows = section(p, "missions");
  ASSERT_EQ(rows.elements().size(), 23u);
  EXPECT_EQ(str(rows.elements()[0], "label"), "sword");
  EXPECT_EQ(str(rows.elements()[0], "text"), "SWORD ADD");
  EXPECT_EQ(str(rows.elements()[1], "label"), "pig");
  EXPECT_EQ(str(rows.elements()[1], "text"), "20K gold");
  EXPECT_EQ(str(rows.elements()[9], "label"), "cake");
  EXPECT_EQ(str(rows.elements()[9], "text"), "77 / 120");
  EXPECT_EQ(str(rows.elements()[22], "label"), "shovel");
  EXPECT_EQ(p.store->getInt(keys::Coins), 20000 + 300) << "the pig's reward and the day's gift";
  const pickups::MissionsList* list = nullptr;
  // Keeps the first list found in the scene; the panel has not been opened yet, so the search goes
  // through the objects and not through a tap.
  for (const auto& o : p.engine.activeScene().objects())
    if (!list) list = o->getComponent<pickups::MissionsList>();
  ASSERT_TRUE(list);
  // The marks use the same index as the dumped rows: 1 is the paid pig, 9 the unfinished cake.
  EXPECT_TRUE(list->paidMarks[1]->activeSelf());
  EXPECT_FALSE(list->paidMarks[9]->activeSelf());

  p.tap("AchievementsButton");
  EXPECT_TRUE(platform::locateUiElement(p.engine, "Mission1Name"));
  p.tap("AchievementsCloseButton");
  EXPECT_FALSE(platform::locateUiElement(p.engine, "Mission1Name"));
}

TEST(GiftPanel, PopsUpFromSecondThreeToSevenOnTheFirstStart) {
  PanelsRun p;
  auto gift = section(p, "gift");
  EXPECT_EQ(number(gift, "DaysCount"), 1);
  // The first day's gift is paid as the menu opens, before its panel shows, so there is nothing
  // left to claim even at this point.
  EXPECT_FALSE(flag(gift, "CanUserGetGift"));
  EXPECT_EQ(str(gift, "giftText"), "DAY 1: Your bonus + 300 Golds");
  EXPECT_FALSE(flag(gift, "panelShown"));
  // 186 frames are 3.1 seconds, and the 240 below bring it to 7.1: each check sits 0.1 second past
  // the edge where the panel appears or goes.
  p.run(3 * 60 + 6);
  EXPECT_TRUE(flag(section(p, "gift"), "panelShown"));
  p.run(4 * 60);
  EXPECT_FALSE(flag(section(p, "gift"), "panelShown"));
  EXPECT_EQ(p.store->getInt(keys::Coins), 300);
}
