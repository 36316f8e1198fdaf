// The game's front door through the executable: it opens on the logo, the menu's first start
// stores the sound on in a fresh data folder, and a script that quits from the menu ends the run
// at once, with exit status 0 and everything stored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/spudrun_process.h"

using testing_support::dumpField;
using testing_support::ScratchDir;
using testing_support::spudrun;

TEST(FrontDoorCli, AFreshInstallOpensOnTheLogoAndTheMenuStoresTheSoundOn) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  const std::string data = " --data-dir '" + (home / "data").string() + "'";
  std::string out;
  ASSERT_EQ(spudrun(home, "--headless --frames 2 --dump-state" + data, &out), 0);
  EXPECT_EQ(dumpField(out, "scene"), "\"Logo\"");
  EXPECT_EQ(dumpField(out, "Mute"), "(no Mute)") << "nothing stored before the menu";
  ASSERT_EQ(spudrun(home, "--headless --frames 120 --dump-state" + data, &out), 0);
  EXPECT_EQ(dumpField(out, "scene"), "\"menu\"");
  EXPECT_EQ(dumpField(out, "Mute"), "1");
  // A later start leaves a stored switch alone.
  ASSERT_EQ(spudrun(home, "--headless --frames 120 --dump-state --set Mute=0" + data, &out), 0);
  EXPECT_EQ(dumpField(out, "Mute"), "0");
}

TEST(FrontDoorCli, QuitFromTheMenuEndsTheRunAtOnceWithEverythingStored) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  const auto script = home / "quit.txt";
  std::ofstream(script) << "# buy a magnet level, then the back key and Yes\n"
                           "100 tap StoreButton\n"
                           "104 tap MagnetUpButton\n"
                           "108 key down Escape\n"
                           "109 key up Escape\n"
                           "112 tap QuitYesButton\n";
  const std::string data = " --data-dir '" + (home / "data").string() + "'";
  std::string out;
  ASSERT_EQ(spudrun(home,
                    "--headless --frames 100000 --dump-state --set Coins=1000 --input '" +
                        script.string() + "'" + data,
                    &out),
            0);
  EXPECT_EQ(dumpField(out, "frame"), "112");
  ASSERT_EQ(spudrun(home, "--headless --frames 1 --dump-state" + data, &out), 0);
  EXPECT_EQ(dumpField(out, "m_LvL"), "1");
  EXPECT_EQ(dumpField(out, "Coins"), "300") << "the first day's gift, after the magnet's 1000";
}
