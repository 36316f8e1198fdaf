// The front door's corners as a player meets them: a store whose levels were stored as 0 or
// outside the steps, and the story's title delay against the scenes the player goes on to.
#include <gtest/gtest.h>

#include <string>

#include "flow/menu.h"
#include "persistence/keys.h"
#include "scenes/menu/front_door_fixture.h"

namespace {

using front_door::Game;
namespace keys = persistence::keys;

}  // namespace

TEST(MenuReview, AStoredLevelOfZeroShowsTheFirstPriceAndBuysAtIt) {
  // 0 is the first step, and -1 reads as it; 6 is past the top, where a press buys nothing.
  struct Case {
    int stored;
    const char* price;
  };
  for (const Case c : {Case{0, "1000"}, Case{-1, "1000"}, Case{6, "Full!"}}) {
    const int stored = c.stored;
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
      EXPECT_EQ((*price)->text(), c.price) << "never a price of 0";
  }
  Game g(
      [](persistence::ProgressStore& s) {
        s.setInt(keys::Coins, 1000);
        s.setInt(keys::DoubleCoinsLevel, 0);
      },
      "menu");
  g.tap("StoreButton");
  // The day's gift may have paid in meanwhile.
  const int coins = g.store.getInt(keys::Coins);
  g.tap("DoubleUpButton");
  EXPECT_EQ(g.store.getInt(keys::DoubleCoinsLevel), 1);
  EXPECT_EQ(g.store.getInt(keys::Coins), coins - 1000);
  EXPECT_EQ(g.menu()->tdoublecoin->text(), "3000");
}

TEST(MenuReview, TheTitleDelayIsDroppedWhenThePlayerGoesOnFirst) {
  // From the runner page NEXT waits three seconds for the title; MENU, or MENU and PLAY, in
  // that time must not be replaced by it.
  for (const bool play : {false, true}) {
    SCOPED_TRACE(play ? "menu, then a run" : "the menu");
    Game g({}, "PlayerSelection1");
    g.runner.run(2);
    g.tap("PlayerSelectionNextButton");
    g.tap("PlayerSelectionMenuButton");
    g.waitFor(
        "the menu", [&] { return g.scene() == "menu"; }, 120);
    if (play) {
      g.runner.run(2);
      g.tap("PlayButton");
      g.waitFor("a world", [&] { return g.inWorld(); });
    }
    const std::string there = g.scene();
    g.runner.run(4 * 60);
    EXPECT_EQ(g.scene(), there);
  }
}
