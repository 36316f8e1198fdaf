// The icon sheet's look-ups: the interface's names are on it, and a name it does not know stops
// a debug build, while elsewhere it is logged once and the glow stands in.
#include <gtest/gtest.h>

#include "assets/pictures.h"
#include "platform/core/log.h"

// Looks icons up by name on the real sheet, first the names the interface uses and then misspelt
// ones. Since Glow stands in for an unknown name, Coin must differ from it to prove that it has a
// picture of its own. The second test takes one of two paths, chosen when the tests are built.
TEST(IconSheet, HasEveryIconTheInterfaceAsksFor) {
  const assets::IconSheet sheet;
  for (const char* name :
       {"Coin",    "Potato",     "GoldPack",   "Magnet",  "Fly",     "Bots",  "Star",
        "Sword",   "Book",       "Ring",       "StarOn",  "StarOff", "Glow",  "Heart",
        "Pause",   "Play",       "Restart",    "Home",    "Close",   "Gear",  "Cart",
        "Shirt",   "Trophy",     "Share",      "Globe",   "Power",   "Check", "Podium",
        "Film",    "ArrowLeft",  "ArrowRight", "Tick",    "GiftBox", "Music", "MusicOff",
        "Speaker", "SpeakerOff", "Leaf",       "LeafOff", "Copy",    "Photo", "Folder",
        "Disc"}) {
    EXPECT_TRUE(sheet.has(name)) << name;
  }
  EXPECT_NE(sheet.picture("Coin"), sheet.picture("Glow"));
}

TEST(IconSheetDeathTest, AnUnknownNameStopsADebugBuildAndIsLoggedOnceElsewhere) {
  platform::Log log;
  log.setEcho(false);
  const assets::IconSheet sheet(1, &log);
#if SPUDRUN_ASSERTIONS
  // In this style GoogleTest starts the test program afresh for the dying child instead of only
  // forking it, which is the safer way when threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(sheet.picture("Coins"), "assertion failed: an icon name the sheet does not know");
  EXPECT_DEATH(sheet.own("Coins"), "assertion failed: an icon name the sheet does not know");
#else
  // Six look-ups of Coins through two methods leave one line, and Potatoe adds the second, so the
  // sheet remembers each name it has reported.
  for (int ask = 0; ask < 3; ++ask) {
    EXPECT_EQ(sheet.picture("Coins"), sheet.picture("Glow"));
    sheet.own("Coins");
  }
  sheet.picture("Potatoe");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0],
            "icon sheet: no icon named \"Coins\" (names/icons.h); \"Glow\" shows in its place");
  EXPECT_NE(log.lines()[1].find("\"Potatoe\""), std::string::npos);
#endif
}
