// The character shop: first start, browsing, buying, selecting, dressing the models, the sword
// and the reward button.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "fixtures/shop_scene.h"
#include "persistence/keys.h"

using fixtures::ShopScene;
namespace keys = persistence::keys;

namespace {

// Opens the shop and browses to character n (1 to 15); the preview refreshes.
void browseTo(ShopScene& s, int n) {
  s.shop->isMenuOn();
  for (int i = s.shop->numb + 1; i < n; ++i) s.shop->rRow();
  for (int i = s.shop->numb + 1; i > n; --i) s.shop->lRow();
  s.step();
}

}  // namespace

TEST(ShopMenu, FirstStartOwnsCharacterOneAndOpensOnItSelected) {
  ShopScene s;
  EXPECT_EQ(s.store.getInt(keys::Player), 1);
  EXPECT_EQ(s.store.getInt(keys::Characters[0]), 1);
  for (int i = 1; i < 15; ++i) {
    ASSERT_TRUE(s.store.hasKey(keys::Characters[i]));
    EXPECT_EQ(s.store.getInt(keys::Characters[i]), 0);
  }
  EXPECT_EQ(s.shop->applied(), 1);
  EXPECT_TRUE(ShopScene::shown(s.shop->rewardButton));
  EXPECT_FALSE(ShopScene::shown(s.shop->rewardWindow));

  s.shop->isMenuOn();
  s.step();
  EXPECT_TRUE(ShopScene::shown(s.shop->selectBtn));
  EXPECT_FALSE(ShopScene::shown(s.shop->buyBtn));
  EXPECT_EQ(s.shop->selectButtonText->text(), "Selected");
  EXPECT_EQ(s.shop->SkinName->text(), "");
  EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMesh), "skin1");
}

TEST(ShopMenu, StoredSelectionMeansNoFirstStartAndMissingCharactersAreNotOwned) {
  ShopScene s(false, [](persistence::ProgressStore& st) { st.setInt(keys::Player, 3); });
  EXPECT_FALSE(s.store.hasKey(keys::Characters[0]));
  EXPECT_EQ(s.shop->applied(), 3);
  browseTo(s, 3);
  EXPECT_TRUE(ShopScene::shown(s.shop->buyBtn));
  EXPECT_EQ(s.shop->price->text(), "25 000");
}

TEST(ShopMenu, BrowsingStopsAtBothEnds) {
  struct Case {
    int next, previous, shown;
  } cases[] = {{0, 1, 1}, {0, 5, 1}, {14, 0, 15}, {20, 0, 15}, {20, 1, 14}, {3, 1, 3}};
  for (const Case& c : cases) {
    ShopScene s;
    s.shop->isMenuOn();
    for (int i = 0; i < c.next; ++i) {
      s.shop->rRow();
      s.step();
    }
    for (int i = 0; i < c.previous; ++i) {
      s.shop->lRow();
      s.step();
    }
    EXPECT_EQ(s.shop->numb + 1, c.shown) << c.next << " next, " << c.previous << " previous";
    EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMesh), "skin" + std::to_string(c.shown));
  }
}

TEST(ShopMenu, PriceLabelsOfAllFifteen) {
  const char* labels[] = {"",        "10 000",  "25 000",  "35 000",  "50 000",
                          "70 000",  "90 000",  "100 000", "115 000", "125 000",
                          "135 000", "150 000", "199 000", "199 000", "199 000"};
  ShopScene s;
  for (int n = 2; n <= 15; ++n) {
    browseTo(s, n);
    EXPECT_TRUE(ShopScene::shown(s.shop->buyBtn)) << n;
    EXPECT_FALSE(ShopScene::shown(s.shop->selectBtn)) << n;
    EXPECT_EQ(s.shop->price->text(), labels[n - 1]) << n;
  }
}

TEST(ShopMenu, BuyTakesExactlyThePriceAndNeedsAllOfIt) {
  struct Case {
    int character, coins;
    bool bought;
    int coinsAfter;
  } cases[] = {{2, 10000, true, 0},
               {2, 9999, false, 9999},
               {2, 25000, true, 15000},
               {8, 100000, true, 0},
               {13, 198999, false, 198999},
               {15, 199000, true, 0},
               {15, INT_MAX, true, INT_MAX - 199000}};
  for (const Case& c : cases) {
    ShopScene s;
    s.store.setInt(keys::Coins, c.coins);
    browseTo(s, c.character);
    s.shop->BuyButton();
    s.step();
    EXPECT_EQ(s.store.getInt(keys::Characters[c.character - 1]), c.bought ? 1 : 0) << c.character;
    EXPECT_EQ(s.store.getInt(keys::Coins), c.coinsAfter) << c.character << " " << c.coins;
    // A purchase does not select: the button offers the choice.
    EXPECT_EQ(ShopScene::shown(s.shop->selectBtn), c.bought);
    if (c.bought) {
      EXPECT_EQ(s.shop->selectButtonText->text(), "Select");
    }
    EXPECT_EQ(s.store.getInt(keys::Player), 1);
  }
}

TEST(ShopMenu, AccessoriesOfEveryCharacterInBothVariants) {
  using V = std::vector<std::string>;
  struct Case {
    int character;
    V browsing, appliedShop, appliedWorld;
  } cases[] = {
      {1, {}, {}, {}},
      {2, {}, {}, {}},
      {7, {}, {}, {}},
      {8, {"krukMenu", "capMenu"}, {"kruk", "cap", "krukMenu", "capMenu"}, {"kruk", "cap"}},
      {9, {"spectMenu"}, {"spectate", "spectMenu"}, {"spectate"}},
      {10, {}, {}, {}},
      {12, {}, {}, {}},
      {13, {"hair"}, {"hair"}, {"hair"}},
      {14, {}, {}, {}},
      {15, {"hair"}, {"hair"}, {"hair"}},
  };
  for (const Case& c : cases) {
    const std::string skin = "skin" + std::to_string(c.character);
    {
      ShopScene s;
      browseTo(s, c.character);
      EXPECT_EQ(s.accessories(), c.browsing) << "browsing " << c.character;
      EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMesh), skin);
      for (const auto* o : {&s.shop->krukMenu, &s.shop->capMenu, &s.shop->spectMenu, &s.shop->hair})
        if (ShopScene::shown(*o)) {
          EXPECT_EQ(ShopScene::skinOf(*o), skin) << (*o)->name();
        }
    }
    {
      ShopScene s(false,
                  [&](persistence::ProgressStore& st) { st.setInt(keys::Player, c.character); });
      EXPECT_EQ(s.accessories(), c.appliedShop) << "shop " << c.character;
      EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMesh), skin);
      EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMeshMenu), skin);
    }
    {
      ShopScene s(true,
                  [&](persistence::ProgressStore& st) { st.setInt(keys::Player, c.character); });
      EXPECT_EQ(s.accessories(), c.appliedWorld) << "world " << c.character;
      EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMesh), skin);
      // The world's variant leaves the menu's model and the reward button alone.
      EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMeshMenu), "");
      EXPECT_FALSE(ShopScene::shown(s.shop->rewardButton));
    }
  }
}

TEST(ShopMenu, SelectedCharacterIsWornOnceTheShopCloses) {
  ShopScene s(false, [](persistence::ProgressStore& st) {
    st.setInt(keys::Player, 1);
    st.setInt(keys::Characters[0], 1);
    st.setInt(keys::Characters[7], 1);
  });
  browseTo(s, 8);
  EXPECT_EQ(s.shop->selectButtonText->text(), "Select");
  s.shop->SelectButton();
  s.step();
  EXPECT_EQ(s.store.getInt(keys::Player), 8);
  EXPECT_EQ(s.shop->selectButtonText->text(), "Selected");
  EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMeshMenu), "skin1") << "not before the shop closes";
  s.shop->isMenuOff();
  EXPECT_EQ(s.shop->applied(), 8);
  EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMeshMenu), "skin8");
  EXPECT_EQ(s.accessories(), (std::vector<std::string>{"kruk", "cap", "krukMenu", "capMenu"}));
}

TEST(ShopMenu, StoredSelectionOutsideTheRangeDressesCharacterOne) {
  for (int stored : {0, -3, 16, 1000}) {
    ShopScene s(true, [&](persistence::ProgressStore& st) { st.setInt(keys::Player, stored); });
    EXPECT_EQ(s.shop->applied(), 1) << stored;
    EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMesh), "skin1");
  }
}

TEST(ShopMenu, SwordShowsFromAHundredSwordsAtTheNextCheck) {
  const std::string_view swords = persistence::kItemKeys.front().count;
  struct Case {
    int stored;
    bool shown;
  } cases[] = {{0, false}, {99, false}, {100, true}, {250, true}};
  for (const Case& c : cases) {
    ShopScene s(true, [&](persistence::ProgressStore& st) { st.setInt(swords, c.stored); });
    EXPECT_EQ(ShopScene::shown(s.shop->sword), c.shown) << c.stored;
  }
}

// The back key checks again, also when it goes down and up within one frame (a phone's back
// key, a quick tap at a low frame rate).
TEST(ShopMenu, TheBackKeyChecksAgainHeldOrTappedWithinAFrame) {
  const std::string_view swords = persistence::kItemKeys.front().count;
  for (const bool withinFrame : {false, true}) {
    SCOPED_TRACE(withinFrame ? "tapped within a frame" : "held");
    ShopScene s;
    EXPECT_FALSE(ShopScene::shown(s.shop->sword)) << "no swords stored";
    s.store.setInt(swords, 100);
    s.step();
    EXPECT_FALSE(ShopScene::shown(s.shop->sword));
    s.runner.setBeforeFrame([withinFrame](platform::Engine& e, std::uint64_t) {
      e.input().keyDown(platform::Key::Escape);
      if (withinFrame) e.input().keyUp(platform::Key::Escape);
    });
    s.step();
    s.runner.setBeforeFrame(nullptr);
    EXPECT_TRUE(ShopScene::shown(s.shop->sword));
  }
}

// Pressed in the same frame as an arrow, before the frame tick clamps: the shown character, not
// one past either end.
TEST(ShopMenu, BuyAndSelectRightAfterAnArrowUseTheShownCharacter) {
  {
    ShopScene s;
    s.store.setInt(keys::Coins, 500);
    browseTo(s, 1);
    s.shop->lRow();
    s.shop->BuyButton();
    s.shop->SelectButton();
    EXPECT_EQ(s.store.getInt(keys::Coins), 500);
    EXPECT_EQ(s.store.getInt(keys::Player), 1);
  }
  {
    ShopScene s;
    s.store.setInt(keys::Coins, 199000);
    browseTo(s, 15);
    s.shop->rRow();
    s.shop->BuyButton();
    s.shop->SelectButton();
    EXPECT_EQ(s.store.getInt(keys::Characters[14]), 1);
    EXPECT_EQ(s.store.getInt(keys::Coins), 0);
    EXPECT_EQ(s.store.getInt(keys::Player), 15);
    s.step();
    EXPECT_EQ(s.shop->numb, 14);
  }
}

// The prize is paid once, as it is drawn and named at the advert's end, onto the total as stored
// then; the window that shows it afterwards pays nothing more.
TEST(ShopMenu, RewardButtonShowsTheAdvertThenPaysTheDrawnPrizeOnceAsItIsNamed) {
  const std::set<int> prizes = {150, 100, 250, 300, 500};
  for (int start : {0, 7000, INT_MAX - 120}) {
    ShopScene s;
    s.store.setInt(keys::Coins, 100);  // read before the advert, changed during it
    s.shop->RewardVideo();
    EXPECT_FALSE(ShopScene::shown(s.shop->rewardButton));
    EXPECT_TRUE(ShopScene::shown(s.shop->rewardAdvert));
    s.seconds(flow::ShopMenu::kAdvertSeconds - 0.5);
    EXPECT_EQ(s.shop->rewardInfo->text(), "") << "nothing is drawn while the advert plays";
    EXPECT_EQ(s.store.getInt(keys::Coins), 100);
    s.store.setInt(keys::Coins, start);
    s.seconds(0.6);
    EXPECT_FALSE(ShopScene::shown(s.shop->rewardAdvert));
    EXPECT_FALSE(ShopScene::shown(s.shop->rewardWindow)) << "the window waits 1.7 s";
    const std::string text = s.shop->rewardInfo->text();
    int gold = 0;
    ASSERT_EQ(std::sscanf(text.c_str(), "You won %d gold!", &gold), 1) << text;
    EXPECT_TRUE(prizes.count(gold)) << gold;
    const long long paid = std::min<long long>(INT_MAX, 1LL * start + gold);
    EXPECT_EQ(s.store.getInt(keys::Coins), paid) << start;
    s.seconds(1.7);
    EXPECT_TRUE(ShopScene::shown(s.shop->rewardWindow));
    EXPECT_EQ(s.sounds().back(), "Push");
    // Coins earned meanwhile are kept, and the window's close adds nothing again.
    s.store.setInt(keys::Coins, static_cast<int>(std::min<long long>(INT_MAX, paid + 40)));
    s.seconds(3);
    EXPECT_FALSE(ShopScene::shown(s.shop->rewardWindow));
    s.seconds(2);
    EXPECT_EQ(s.store.getInt(keys::Coins), std::min<long long>(INT_MAX, paid + 40)) << start;
  }
}
