// The character shop: first start, browsing, buying, selecting, dressing the models, the sword
// and the reward button.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "persistence/keys.h"
#include "support/run_until.h"
#include "support/shop_scene.h"

using fixtures::ShopScene;
namespace keys = persistence::keys;

namespace {

// Character n at index n - 1; character 1 is owned from the first start.
struct Price {
  int coins;
  const char* label;
};
// Amounts and labels are both written out, so a label that no longer fits its price shows up. The
// first entry only keeps the index in line; the price test starts at character 2.
constexpr Price kPrices[15] = {
    {0, ""},
    {10000, "10 000"},
    {25000, "25 000"},
    {35000, "35 000"},
    {50000, "50 000"},
    {70000, "70 000"},
    {90000, "90 000"},
    {100000, "100 000"},
    {115000, "115 000"},
    {125000, "125 000"},
    {135000, "135 000"},
    {150000, "150 000"},
    {199000, "199 000"},
    {199000, "199 000"},
    {199000, "199 000"},
};

// The reward's prizes by the text that announces them.
const std::map<std::string, int> kPrizes = {{"You won 100 gold!", 100},
                                            {"You won 150 gold!", 150},
                                            {"You won 250 gold!", 250},
                                            {"You won 300 gold!", 300},
                                            {"You won 500 gold!", 500}};

// Opens the shop and browses to character n (1 to 15); the preview refreshes.
void browseTo(ShopScene& s, int n) {
  // Opened first, so that numb is read as the open shop has it.
  s.shop->isMenuOn();
  // numb counts from 0, hence the + 1. From character 1 to 8, i runs from 1 to 7 and makes seven
  // presses; the second loop then finds nothing to do. The presses come without frames between
  // them, which is fine while n stays within 1 to 15.
  for (int i = s.shop->numb + 1; i < n; ++i) s.shop->rRow();
  for (int i = s.shop->numb + 1; i > n; --i) s.shop->lRow();
  // The preview and the buttons follow numb in the frame tick, so without this step the tests
  // would read the old character.
  s.step();
}

}  // namespace

TEST(ShopMenu, FirstStartOwnsCharacterOneAndOpensOnItSelected) {
  ShopScene s;
  EXPECT_EQ(s.store.getInt(keys::Player), 1);
  EXPECT_EQ(s.store.getInt(keys::Characters[0]), 1);
  for (int i = 1; i < 15; ++i) {
    // Tells a 0 that was written from a key that is missing, which the next line alone may not.
    ASSERT_TRUE(s.store.hasKey(keys::Characters[i]));
    EXPECT_EQ(s.store.getInt(keys::Characters[i]), 0);
  }
  // Dressed at the start, before the menu has been opened.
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
  // The callback fills the store before the shop starts, so the shop finds a selection and skips
  // its first start setup.
  ShopScene s(false, [](persistence::ProgressStore& st) { st.setInt(keys::Player, 3); });
  // Character 1 would have been marked as owned by a first start, so the missing key proves that
  // none took place.
  EXPECT_FALSE(s.store.hasKey(keys::Characters[0]));
  EXPECT_EQ(s.shop->applied(), 3);
  browseTo(s, 3);
  // Being worn does not make a character owned: 3 is dressed, yet with no ownership key it is
  // still for sale.
  EXPECT_TRUE(ShopScene::shown(s.shop->buyBtn));
  EXPECT_EQ(s.shop->price->text(), "25 000");
}

TEST(ShopMenu, BrowsingStopsAtBothEnds) {
  struct Case {
    // {20, 1, 14} is the telling case: presses past the end are dropped, not saved up, so a single
    // press back from 15 lands on 14.
    int next, previous, shown;
  } cases[] = {{0, 1, 1}, {0, 5, 1}, {14, 0, 15}, {20, 0, 15}, {20, 1, 14}, {3, 1, 3}};
  for (const Case& c : cases) {
    ShopScene s;
    s.shop->isMenuOn();
    for (int i = 0; i < c.next; ++i) {
      s.shop->rRow();
      // The clamp is in the frame tick, so every press gets its own frame here.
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

// With exactly the price the character is bought and nothing is left; one coin less buys nothing.
TEST(ShopMenu, EachCharacterCostsExactlyThePriceItsLabelShows) {
  for (int n = 2; n <= 15; ++n) {
    const Price& p = kPrices[n - 1];
    // Tries both sides of the limit. For character 2 that is 10000, which buys and leaves 0, and
    // 9999, which buys nothing and stays 9999.
    for (const int coins : {p.coins, p.coins - 1}) {
      const bool enough = coins == p.coins;
      SCOPED_TRACE("character " + std::to_string(n) + " with " + std::to_string(coins));
      ShopScene s;
      s.store.setInt(keys::Coins, coins);
      browseTo(s, n);
      EXPECT_TRUE(ShopScene::shown(s.shop->buyBtn));
      EXPECT_FALSE(ShopScene::shown(s.shop->selectBtn));
      EXPECT_EQ(s.shop->price->text(), p.label);
      s.shop->BuyButton();
      // The store changes with the press, but the buttons are redrawn by the next frame.
      s.step();
      EXPECT_EQ(s.store.getInt(keys::Characters[n - 1]), enough ? 1 : 0);
      EXPECT_EQ(s.store.getInt(keys::Coins), enough ? 0 : coins);
      EXPECT_EQ(ShopScene::shown(s.shop->buyBtn), !enough);
      // A purchase does not select: the button offers the choice.
      EXPECT_EQ(ShopScene::shown(s.shop->selectBtn), enough);
      if (enough) {
        EXPECT_EQ(s.shop->selectButtonText->text(), "Select");
      }
      // Character 1 stays selected even after a successful purchase.
      EXPECT_EQ(s.store.getInt(keys::Player), 1);
    }
  }
}

TEST(ShopMenu, BuyTakesThePriceAndLeavesTheRest) {
  struct Case {
    int character, coins, coinsAfter;
  } cases[] = {{2, 25000, 15000}, {8, 100001, 1}, {15, INT_MAX, INT_MAX - 199000}};
  for (const Case& c : cases) {
    ShopScene s;
    s.store.setInt(keys::Coins, c.coins);
    browseTo(s, c.character);
    s.shop->BuyButton();
    // Read with no step after the press, so the purchase has to be stored by BuyButton itself.
    EXPECT_EQ(s.store.getInt(keys::Characters[c.character - 1]), 1) << c.character;
    EXPECT_EQ(s.store.getInt(keys::Coins), c.coinsAfter) << c.character;
  }
}

TEST(ShopMenu, AccessoriesOfEveryCharacterInBothVariants) {
  using V = std::vector<std::string>;
  struct Case {
    int character;
    // What is shown in three situations: previewed in the open shop with character 1 still worn,
    // worn at the start of the menu scene, and worn in a world. Character 8 previews only the two
    // Menu pieces, wears all four in the shop and only kruk and cap in a world; hair serves all
    // three. The order of the names counts, as whole vectors are compared.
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
      // The accessories share the character's material, so a piece shown with the skin of another
      // character is an error even if the right pieces are visible.
      for (const auto* o : {&s.shop->krukMenu, &s.shop->capMenu, &s.shop->spectMenu, &s.shop->hair})
        if (ShopScene::shown(*o)) {
          EXPECT_EQ(ShopScene::skinOf(*o), skin) << (*o)->name();
        }
    }
    {
      // Only the selection is stored, not the ownership: dressing goes by the selection alone.
      ShopScene s(false,
                  [&](persistence::ProgressStore& st) { st.setInt(keys::Player, c.character); });
      EXPECT_EQ(s.accessories(), c.appliedShop) << "shop " << c.character;
      EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMesh), skin);
      // In the menu scene both models are dressed, the preview as well as the one outside the
      // shop.
      EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMeshMenu), skin);
    }
    {
      // The same stored selection with the first argument true gives the world variant.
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
    // Index 7 is character 8. It must be owned, or the shop would offer to sell it instead of
    // selecting it.
    st.setInt(keys::Characters[7], 1);
  });
  browseTo(s, 8);
  EXPECT_EQ(s.shop->selectButtonText->text(), "Select");
  s.shop->SelectButton();
  s.step();
  // The choice is stored at once, while the dressing waits for the shop to close.
  EXPECT_EQ(s.store.getInt(keys::Player), 8);
  EXPECT_EQ(s.shop->selectButtonText->text(), "Selected");
  EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMeshMenu), "skin1") << "not before the shop closes";
  // No step follows: closing dresses the model within the call.
  s.shop->isMenuOff();
  EXPECT_EQ(s.shop->applied(), 8);
  EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMeshMenu), "skin8");
  EXPECT_EQ(s.accessories(), (std::vector<std::string>{"kruk", "cap", "krukMenu", "capMenu"}));
}

TEST(ShopMenu, StoredSelectionOutsideTheRangeDressesCharacterOne) {
  // 0 and 16 lie just outside the valid 1 to 15; -3 and 1000 lie well outside. Used as an index
  // unchecked, they would read beyond the fifteen characters.
  for (int stored : {0, -3, 16, 1000}) {
    ShopScene s(true, [&](persistence::ProgressStore& st) { st.setInt(keys::Player, stored); });
    EXPECT_EQ(s.shop->applied(), 1) << stored;
    EXPECT_EQ(ShopScene::skinOf(s.shop->PlayerMesh), "skin1");
  }
}

TEST(ShopMenu, SwordShowsFromAHundredSwordsAtTheNextCheck) {
  // The count of the first item in the table is the one that unlocks the sword.
  const std::string_view swords = persistence::kItemKeys.front().count;
  struct Case {
    int stored;
    // 99 and 100 pin down the limit: a hundred is enough.
    bool shown;
  } cases[] = {{0, false}, {99, false}, {100, true}, {250, true}};
  for (const Case& c : cases) {
    // Stored before the start, so the check made at the start already sees the count.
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
    // A frame alone does not check again; this rules out that the sword would have appeared
    // without the key.
    EXPECT_FALSE(ShopScene::shown(s.shop->sword));
    s.runner.setBeforeFrame([withinFrame](platform::Engine& e, std::uint64_t) {
      e.input().keyDown(platform::Key::Escape);
      // With the key already up when the frame runs, asking whether it is held would miss the tap;
      // the press itself has to be noticed.
      if (withinFrame) e.input().keyUp(platform::Key::Escape);
    });
    s.step();
    // Takes the callback away so that no later frame presses the key again.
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
    // From index 0 this asks for the one before it, and no frame runs before the two presses
    // below. Character 1 is already owned, so the 500 coins stay.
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
    // From index 14 this asks for index 15, past the last character. The purchase must still go to
    // character 15 for its full 199000.
    s.shop->rRow();
    s.shop->BuyButton();
    s.shop->SelectButton();
    EXPECT_EQ(s.store.getInt(keys::Characters[14]), 1);
    EXPECT_EQ(s.store.getInt(keys::Coins), 0);
    EXPECT_EQ(s.store.getInt(keys::Player), 15);
    s.step();
    // The frame tick brings the index itself back to the last character.
    EXPECT_EQ(s.shop->numb, 14);
  }
}

// The advert plays for 3 s; the prize is drawn, named and paid as it ends, onto the total as
// stored then (coins earned while the advert plays are kept); 1.7 s later the window shows it for
// 3 s, and its close pays nothing more.
TEST(ShopMenu, RewardButtonPlaysTheAdvertForThreeSecondsThenPaysOnceAndShowsTheWindowForThree) {
  struct Case {
    // INT_MAX - 120 makes the cap matter: a prize of 100 still fits, while 150 or more has to stop
    // at INT_MAX.
    int start, earned;
  } cases[] = {{0, 0}, {7000, 40}, {INT_MAX - 120, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    ShopScene s;
    s.store.setInt(keys::Coins, c.start);
    s.shop->RewardVideo();
    EXPECT_FALSE(ShopScene::shown(s.shop->rewardButton));
    EXPECT_TRUE(ShopScene::shown(s.shop->rewardAdvert));
    // Seconds since the press, in whole frames of the fixed step.
    int frame = 0;
    // Takes a time since the press and runs only the frames still missing: at(2.9) goes to frame
    // 174, and at(3.1) then runs 12 more to 186. The times must therefore rise from call to call.
    auto at = [&](double seconds) {
      const int target = static_cast<int>(seconds * 60 + 0.5);
      s.step(target - frame);
      frame = target;
    };
    // The checks sit a tenth of a second, six frames, on either side of an expected change, so a
    // frame of rounding does not matter.
    at(2.9);
    EXPECT_TRUE(ShopScene::shown(s.shop->rewardAdvert));
    EXPECT_EQ(s.shop->rewardInfo->text(), "") << "nothing is drawn while the advert plays";
    EXPECT_EQ(s.store.getInt(keys::Coins), c.start);
    // Stands for coins earned during the advert. A total remembered from the press would lose
    // these 40.
    s.store.setInt(keys::Coins, c.start + c.earned);
    at(3.1);
    EXPECT_FALSE(ShopScene::shown(s.shop->rewardAdvert));
    const auto prize = kPrizes.find(s.shop->rewardInfo->text());
    // Fatal, because the prize is dereferenced on the next line.
    ASSERT_NE(prize, kPrizes.end()) << s.shop->rewardInfo->text();
    // Summed as long long, since the int sum could overflow before min caps it. With INT_MAX - 120
    // and a prize of 500 the result is INT_MAX.
    const long long paid = std::min<long long>(INT_MAX, 1LL * c.start + c.earned + prize->second);
    EXPECT_EQ(s.store.getInt(keys::Coins), paid) << "paid as it is named";
    // The window is due at 3 + 1.7 = 4.7 s and closes 3 s later, at 7.7 s; the checks below lie
    // around those two times.
    at(4.6);
    EXPECT_FALSE(ShopScene::shown(s.shop->rewardWindow)) << "the window waits 1.7 s";
    at(4.8);
    EXPECT_TRUE(ShopScene::shown(s.shop->rewardWindow));
    EXPECT_EQ(s.sounds().back(), "Push");
    at(7.6);
    EXPECT_TRUE(ShopScene::shown(s.shop->rewardWindow));
    at(7.8);
    EXPECT_FALSE(ShopScene::shown(s.shop->rewardWindow));
    // Two seconds after the close, a late second payment would have shown.
    at(9.8);
    EXPECT_EQ(s.store.getInt(keys::Coins), paid) << "the window's close pays nothing more";
  }
}

// Over many draws: exactly the five prizes come up, each paying what its text says, and the
// button comes back after some rewards and not after others.
TEST(ShopMenu, RewardDrawsOnlyTheFivePrizesEachPayingWhatItsTextSays) {
  std::set<std::string> seen;
  std::set<bool> buttonBack;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ShopScene s;
    // Reseeded before the press, so that the draw made when the advert ends depends on this seed.
    s.engine.random().reseed(seed);
    s.store.setInt(keys::Coins, 1000);
    s.shop->RewardVideo();
    // 600 frames are 10 s, more than twice the 4.7 s the window needs.
    ASSERT_TRUE(testing_support::runUntil(
        s.runner, [&] { return ShopScene::shown(s.shop->rewardWindow); }, 600,
        "the reward window"));
    // Kept while the window is open, so that nothing done at its close can change what is
    // compared.
    const std::string text = s.shop->rewardInfo->text();
    ASSERT_TRUE(testing_support::runUntil(
        s.runner, [&] { return !ShopScene::shown(s.shop->rewardWindow); }, 600,
        "the reward window to close"));
    seen.insert(text);
    // Read only after the close, when it is settled whether the button comes back.
    buttonBack.insert(ShopScene::shown(s.shop->rewardButton));
    const auto prize = kPrizes.find(text);
    if (prize == kPrizes.end()) {
      // Records the failure and goes on to the next seed, without touching the missing prize.
      ADD_FAILURE() << "drawn: " << text;
      continue;
    }
    EXPECT_EQ(s.store.getInt(keys::Coins), 1000 + prize->second) << text;
  }
  std::set<std::string> five;
  for (const auto& [text, gold] : kPrizes) five.insert(text);
  // Equal sets rule out both a sixth text and a prize that did not come up in 60 draws.
  EXPECT_EQ(seen, five);
  // Two entries mean that both true and false were seen; the share of each is not measured.
  EXPECT_EQ(buttonBack.size(), 2u) << "the button comes back with chance one half";
}
