// The menu's social side in a menu of its own: the share button shares a picture of the menu
// through the sheet, the rate button opens the store page, and the leaderboard button opens the
// ten best runs, best first, or says there are none yet.
#include <gtest/gtest.h>

#include "persistence/keys.h"
#include "persistence/progress.h"
#include "scenes/menu/leaders_panel.h"
#include "scenes/menu/social_menu_fixture.h"
#include "scenes/share_sheet.h"
#include "social/gps_manager.h"
#include "social/local_leaderboard.h"
#include "social/share.h"
#include "support/run_until.h"

using scenes_test::SocialMenu;

TEST(MenuSocial, ShareButtonSharesAPictureOfTheMenuAndRateOpensTheStorePage) {
  SocialMenu m;
  ASSERT_TRUE(m.tap("ShareButton"));
  ASSERT_TRUE(testing_support::runUntil(
      m.runner, [&] { return m.shown("ShareSheetCloseButton"); }, 30, "the share sheet to open"));
  ASSERT_EQ(m.phone->shares.size(), 1u);
  EXPECT_EQ(m.phone->shares[0].subject, "Spud Run");
  EXPECT_EQ(m.phone->shares[0].link, m.social.share->storePage);
  ASSERT_TRUE(m.tap("ShareSheetCloseButton"));
  EXPECT_FALSE(m.shown("ShareSheetCloseButton"));

  ASSERT_TRUE(m.tap("RateButton"));
  EXPECT_EQ(m.phone->opened, std::vector<std::string>{m.social.share->storePage});
}

TEST(MenuSocial, LeadersButtonShowsTheBestRunsFirstAndCloses) {
  SocialMenu m;
  const float runs[] = {12.3f, 250.5f, 99};
  for (float r : runs) social::recordRun(m.engine, r, static_cast<int>(r) / 10, "NigthWorld");
  ASSERT_TRUE(m.tap("LeadersButton"));
  ASSERT_TRUE(m.shown("LeadersPanel"));
  EXPECT_FALSE(m.shown("LeadersEmpty"));
  EXPECT_TRUE(m.shown("LeaderRow3"));
  EXPECT_FALSE(m.shown("LeaderRow4"));
  const scenes::LeadersPanel& panel = *m.social.leaders;
  // As every score label shows a distance: rounded, with a "0" after it.
  EXPECT_EQ(panel.rows[0].score->text(), "2510");
  EXPECT_EQ(panel.rows[0].coins->text(), "25");
  EXPECT_EQ(panel.rows[0].world->text(), "NIGHT");
  EXPECT_EQ(panel.rows[1].score->text(), "990");
  EXPECT_EQ(panel.rows[2].score->text(), "120");
  EXPECT_EQ(panel.rows[0].date->text().size(), 10u);

  ASSERT_TRUE(m.tap("LeadersCloseButton"));
  EXPECT_FALSE(m.shown("LeadersPanel"));

  // A run added while it was shut is there when it opens again.
  social::recordRun(m.engine, 500, 1, "SnowWorld");
  ASSERT_TRUE(m.tap("LeadersButton"));
  EXPECT_EQ(panel.rows[0].score->text(), "5000");
  EXPECT_EQ(panel.rows[0].world->text(), "SNOW");
  EXPECT_TRUE(m.shown("LeaderRow4"));
}

TEST(MenuSocial, AnEmptyBoardSaysSoAndTheScoreIsTheStoredBestThatAShareNames) {
  SocialMenu m;
  ASSERT_TRUE(m.tap("LeadersButton"));
  EXPECT_TRUE(m.shown("LeadersEmpty"));
  EXPECT_FALSE(m.shown("LeaderRow1"));
  EXPECT_EQ(m.social.gps->_score, 0);

  persistence::progress(m.engine).setFloat(persistence::keys::HighScore, 123.5f);
  m.engine.scenes().load("SocialMenu");
  m.run(2);
  EXPECT_EQ(m.social.gps->_score, 1240);
  // A share from the menu boasts of it.
  ASSERT_TRUE(m.tap("ShareButton"));
  m.run(10);
  ASSERT_EQ(m.phone->shares.size(), 1u);
  EXPECT_EQ(m.phone->shares[0].text, "My best in Spud Run is 1240! Can you beat it?");
}

TEST(MenuSocial, WorldTitlesReadAsThePlayerKnowsThem) {
  struct Case {
    const char* scene;
    const char* title;
  };
  for (const Case c : {Case{"FarmWorld", "FARM"}, Case{"NigthWorld", "NIGHT"},
                       Case{"NightWorld", "NIGHT"}, Case{"SnowWorld", "SNOW"},
                       Case{"CityWorld", "CITY"}, Case{"Showcase", "SHOWCASE"}, Case{"", ""}})
    EXPECT_EQ(scenes::worldTitle(c.scene), c.title) << c.scene;
}
