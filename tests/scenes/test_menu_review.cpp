// The front door's corners as a player meets them: a store whose levels were stored as 0 or
// outside the steps, and the story's title delay against the scenes the player goes on to.
#include <gtest/gtest.h>

#include <string>

#include "flow/menu.h"
#include "persistence/keys.h"
#include "scenes/front_door_fixture.h"

namespace {

using front_door::Game;
namespace keys = persistence::keys;

}  // namespace

TEST(MenuReview, AStoredLevelOfZeroShowsTheFirstPriceAndBuysAtIt) {
  // 0 is the first step; 6 is past the top, where a press buys nothing.
  for (const int stored : {0, 6}) {
    SCOPED_TRACE(stored);
    Game g(
        [stored](persistence::ProgressStore& s) {
          s.setInt(keys::Coins, 1000);
          for (auto k :
               {keys::MagnetLevel, keys::BootsLevel, keys::CarpetLevel, keys::DoubleCoinsLevel})
            s.setInt(k, stored);
        },
        "menu");
    flow::Menu* m = g.menu();
    ASSERT_TRUE(m);
    for (const auto* price : {&m->tMagnit, &m->tShouses, &m->tKover, &m->tdoublecoin})
      EXPECT_EQ((*price)->text(), "1000") << "never a price of 0";
  }
  Game g(
      [](persistence::ProgressStore& s) {
        s.setInt(keys::Coins, 1000);
        s.setInt(keys::DoubleCoinsLevel, 0);
      },
      "menu");
  g.tap("StoreButton");
  g.tap("DoubleUpButton");
  EXPECT_EQ(g.store.getInt(keys::DoubleCoinsLevel), 1);
  EXPECT_EQ(g.store.getInt(keys::Coins), 0);
  EXPECT_EQ(g.menu()->tdoublecoin->text(), "3000");
}
