// Sharing and the leaderboard played through a world as a player would: the run that ends goes on
// the board in the frame that banks its coins; the game-over share button shares a picture of the
// score, and the share sheet copies the text, opens the picture and its folder, and closes.
#include <gtest/gtest.h>

#include "flow/game_controll.h"
#include "persistence/keys.h"
#include "platform/services/capture.h"
#include "platform/services/clipboard.h"
#include "platform/services/files.h"
#include "platform/services/phone.h"
#include "platform/systems/ui.h"
#include "scenes/share_sheet.h"
#include "scenes/tap.h"
#include "scenes/world_fixture.h"
#include "social/local_leaderboard.h"

namespace {

struct ShareRun : scenes_test::WorldRun {
  platform::MemoryFiles* files = nullptr;
  platform::FakePhone* phone = nullptr;
  platform::MemoryClipboard* clipboard = nullptr;

  ShareRun() : WorldRun("FarmWorld") {
    auto f = std::make_unique<platform::MemoryFiles>("/data");
    auto p = std::make_unique<platform::FakePhone>();
    auto c = std::make_unique<platform::MemoryClipboard>();
    // The pointers are taken before the moves below, which leave f, p and c empty. They stay good
    // only while the engine keeps these services.
    files = f.get();
    phone = p.get();
    clipboard = c.get();
    engine.services().set<platform::Files>(std::move(f));
    engine.services().set<platform::Phone>(std::move(p));
    engine.services().set<platform::Clipboard>(std::move(c));
    engine.services().set<platform::ScreenCapture>(
        std::make_unique<platform::PlainCapture>(540, 960));
  }

  // A failed ASSERT here leaves only this helper; the test that called it carries on.
  void tap(const std::string& name) { ASSERT_TRUE(WorldRun::tap(name)) << name; }
  // The coins are set before iDie because the game over banks whatever the run holds at that
  // moment.
  void die(int coins) {
    run(120);
    rs().coin = coins;
    rs().iDie = true;
    run(2);
  }
  scenes::ShareSheet& sheet() { return *engine.find("HUD")->getComponent<scenes::ShareSheet>(); }
  // The panel may not be set yet, which counts as not shown.
  bool sheetShown() { return sheet().panel && sheet().panel->activeSelf(); }
};

}  // namespace

TEST(SharePlay, AGameOverPutsTheRunOnTheBoardWithItsCoinsBanked) {
  ShareRun w;
  w.run(120);
  w.rs().coin = 12;
  // Read before the death and later compared exactly, so the distance must not grow in the frame
  // the runner dies.
  const float distance = w.rs().Distance;
  w.rs().iDie = true;
  w.run(1);
  ASSERT_TRUE(w.hud().GameOverPanel->activeSelf());
  // Same frame: the board's row and the banked coins.
  const auto rows = social::leaders(w.engine);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, distance);
  EXPECT_EQ(rows[0].coins, 12);
  EXPECT_EQ(rows[0].world, "FarmWorld");
  EXPECT_EQ(rows[0].date.size(), 10u) << rows[0].date;
  EXPECT_EQ(w.store->getInt(persistence::keys::Coins), 12);
  // The game over stays up for another 60 frames, and none of them may add a second row.
  w.run(60);
  EXPECT_EQ(social::leaders(w.engine).size(), 1u) << "one game over, one row";
}

TEST(SharePlay, TheGameOverShareButtonSharesThePictureOfTheScoreThroughTheSheet) {
  ShareRun w;
  w.die(3);
  // Taken from the panel so that the shared text is held to the score the player sees.
  const std::string score = w.hud().goScore->text();
  w.tap("GameOverShareButton");
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return w.sheetShown(); }, 30, "the share sheet to open"));

  ASSERT_EQ(w.phone->shares.size(), 1u);
  const platform::ShareRequest& r = w.phone->shares[0];
  EXPECT_EQ(r.text, "I scored " + score + " in Spud Run! Can you beat me?");
  EXPECT_EQ(r.file, "/data/_screenshot.png");
  EXPECT_TRUE(w.files->exists(r.file));
  // The sheet wraps its own copy of the text with a line break; the request above keeps it on one
  // line.
  EXPECT_EQ(w.sheet().text->text(), "I scored " + score + " in Spud Run! Can you\nbeat me?");
  ASSERT_TRUE(w.sheet().picture->picture());
  // 540 is the width given to the capture service, so the picture on the sheet has the captured
  // size.
  EXPECT_EQ(w.sheet().picture->picture()->texture->width(), 540);

  // The sheet covers the game-over panel: its buttons take no taps through it.
  const std::string scene = w.engine.scenes().activeName();
  w.tap("GameOverRestart");
  w.run(2);
  EXPECT_EQ(w.engine.scenes().activeName(), scene);

  w.tap("ShareSheetCopyButton");
  // Copying gives the unwrapped text, then the link on a line of its own.
  EXPECT_EQ(w.clipboard->text(), r.text + "\n" + r.link);
  EXPECT_EQ(w.sheet().copyCaption->text(), "COPIED!");
  w.tap("ShareSheetPictureButton");
  w.tap("ShareSheetFolderButton");
  // The order follows the taps: first the picture, then the folder that holds it.
  EXPECT_EQ(w.phone->opened, (std::vector<std::string>{"/data/_screenshot.png", "/data"}));

  w.tap("ShareSheetCloseButton");
  EXPECT_FALSE(w.sheetShown());
  EXPECT_TRUE(w.hud().GameOverPanel->activeSelf());

  // What outside tools read.
  const platform::Json dump = w.engine.dumpState();
  const platform::Json* share = dump.get("share");
  ASSERT_TRUE(share);
  EXPECT_EQ(share->get("screenShotPath")->string(), "/data/_screenshot.png");
  ASSERT_EQ(share->get("shares")->elements().size(), 1u);
  const platform::Json& one = share->get("shares")->elements()[0];
  for (const char* key : {"subject", "text", "link", "file", "mimeType"})
    EXPECT_TRUE(one.get(key)) << key;
  EXPECT_EQ(one.get("mimeType")->string(), "image/png");
  // One entry for the picture and one for the folder; the copy button opened nothing.
  EXPECT_EQ(share->get("opened")->elements().size(), 2u);
  const platform::Json* leaders = dump.get("leaders");
  ASSERT_TRUE(leaders);
  ASSERT_EQ(leaders->elements().size(), 1u);
  for (const char* key : {"score", "coins", "world", "date"})
    EXPECT_TRUE(leaders->elements()[0].get(key)) << key;
}
