// The shop, the missions and the daily gift through the executable, as a player meets them: a
// gift on the first day and a bigger one the next (--now), a character bought and selected in the
// menu's shop, and the next world's runner wearing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/spudrun_process.h"

using testing_support::ScratchDir;
using testing_support::spudrun;

namespace {

// The value of `key` inside the dump's section `section` ("progress", "gift", "shop").
std::string field(const std::string& dump, const std::string& section, const std::string& key) {
  const auto start = dump.rfind("\"" + section + "\":{");
  if (start == std::string::npos) return "(no " + section + ")";
  return testing_support::dumpField(dump, key, start);
}

}  // namespace

TEST(ShopCli, GiftsOnTwoDaysThenACharacterBoughtInTheMenuRunsInTheNextWorld) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  const std::string data = " --data-dir '" + (home / "data").string() + "'";
  std::string out;
  ASSERT_EQ(
      spudrun(home,
              "--headless --scene menu --frames 30 --dump-state --now 2024-01-05T23:59" + data,
              &out),
      0);
  EXPECT_EQ(field(out, "gift", "giftText"), "\"DAY 1: Your bonus + 300 Golds\"");
  EXPECT_EQ(field(out, "progress", "Coins"), "300");
  ASSERT_EQ(
      spudrun(home,
              "--headless --scene menu --frames 30 --dump-state --now 2024-01-06T00:01" + data,
              &out),
      0);
  EXPECT_EQ(field(out, "gift", "DaysCount"), "2");
  EXPECT_EQ(field(out, "progress", "Coins"), "1200");
  EXPECT_EQ(field(out, "menu", "coins"), "\"1200\"");

  const auto script = home / "shop.txt";
  std::ofstream(script) << "10 tap ShopButton\n"
                           "14 tap ShopNextButton\n"
                           "18 tap ShopBuyButton\n"
                           "22 tap ShopSelectButton\n"
                           "26 tap ShopCloseButton\n";
  ASSERT_EQ(spudrun(home,
                    "--headless --scene menu --frames 40 --dump-state --now 2024-01-06T12:00"
                    " --set Coins=10000 --input '" +
                        script.string() + "'" + data,
                    &out),
            0);
  EXPECT_EQ(field(out, "progress", "Character2"), "1");
  EXPECT_EQ(field(out, "progress", "Coins"), "0");
  EXPECT_EQ(field(out, "progress", "Player"), "2");
  EXPECT_EQ(field(out, "shop", "applied"), "2");
  EXPECT_EQ(field(out, "shop", "isMenu"), "false");

  ASSERT_EQ(spudrun(home, "--headless --scene FarmWorld --frames 5 --dump-state" + data, &out), 0);
  EXPECT_EQ(field(out, "shop", "applied"), "2");
}
