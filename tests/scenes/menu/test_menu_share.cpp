// The social side of the game's own menu, as a player meets it: share and rate from the menu, the
// best runs empty at first, a run played from PLAY to its game over, and back in the menu the run
// on the board.
#include <gtest/gtest.h>

#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/input.h"
#include "run/run_state.h"
#include "scenes/menu/leaders_panel.h"
#include "scenes/menu/social.h"
#include "scenes/menu/social_menu_fixture.h"
#include "support/run_until.h"

using scenes_test::SocialMenu;

namespace {

// Holds a key down for one frame and lets it go the next.
void press(SocialMenu& m, platform::Key k) {
  m.runner.setBeforeFrame([k](platform::Engine& e, std::uint64_t) { e.input().keyDown(k); });
  m.runner.step();
  m.runner.setBeforeFrame([k](platform::Engine& e, std::uint64_t) { e.input().keyUp(k); });
  m.runner.step();
  m.runner.setBeforeFrame(nullptr);
}

// Down and up again within one frame, as a phone's back key often is.
void tapWithinFrame(SocialMenu& m, platform::Key k) {
  m.runner.setBeforeFrame([k](platform::Engine& e, std::uint64_t) {
    e.input().keyDown(k);
    e.input().keyUp(k);
  });
  m.runner.step();
  m.runner.setBeforeFrame(nullptr);
  m.runner.step();
}

bool inWorld(SocialMenu& m) {
  const std::string s = m.engine.scenes().activeName();
  return s == "FarmWorld" || s == "NigthWorld" || s == "SnowWorld";
}

}  // namespace

TEST(MenuShare, ShareRateAndTheBestRunsFromTheMenuAndARunThatJoinsThem) {
  SocialMenu m("menu");
  ASSERT_TRUE(m.shown("MainPanel"));

  // --- Share a picture of the menu, then rate
  ASSERT_TRUE(m.tap("ShareButton"));
  ASSERT_TRUE(testing_support::runUntil(
      m.runner, [&] { return m.shown("ShareSheetCloseButton"); }, 30, "the share sheet"));
  ASSERT_EQ(m.phone->shares.size(), 1u);
  ASSERT_TRUE(m.tap("ShareSheetCloseButton"));
  EXPECT_FALSE(m.shown("ShareSheetCloseButton"));
  ASSERT_TRUE(m.tap("RateButton"));
  ASSERT_EQ(m.phone->opened.size(), 1u);
  EXPECT_EQ(m.phone->opened[0].rfind("https://", 0), 0u);

  // --- The board, empty; the back key leaves it as it leaves the menu's windows
  ASSERT_TRUE(m.tap("LeadersButton"));
  EXPECT_TRUE(m.shown("LeadersEmpty"));
  press(m, platform::Key::Escape);
  EXPECT_FALSE(m.shown("LeadersPanel"));
  EXPECT_TRUE(m.shown("QuitPanel"));
  ASSERT_TRUE(m.tap("QuitNoButton"));
  ASSERT_TRUE(m.tap("LeadersButton"));
  tapWithinFrame(m, platform::Key::Escape);
  EXPECT_FALSE(m.shown("LeadersPanel")) << "a tap quicker than a frame";
  ASSERT_TRUE(m.tap("QuitNoButton"));
  ASSERT_TRUE(m.tap("LeadersButton"));
  ASSERT_TRUE(m.tap("LeadersCloseButton"));
  EXPECT_FALSE(m.shown("LeadersPanel"));

  // --- A run to its game over, and back to the menu
  ASSERT_TRUE(m.tap("PlayButton"));
  ASSERT_TRUE(testing_support::runUntil(
      m.runner, [&] { return inWorld(m); }, 600, "a world"));
  const std::string world = m.engine.scenes().activeName();
  m.run(120);
  run::runState(m.engine).coin = 4;
  // No potato (the missions list's first start gives one), so the death ends the run.
  persistence::progress(m.engine).setInt(persistence::keys::Potatos, 0);
  run::runState(m.engine).iDie = true;
  ASSERT_TRUE(testing_support::runUntil(
      m.runner, [&] { return m.shown("GameOverPanel"); }, 30, "the game over"));
  ASSERT_TRUE(m.tap("GameOverMenu"));
  ASSERT_TRUE(testing_support::runUntil(
      m.runner, [&] { return m.engine.scenes().activeName() == "menu"; }, 600, "the menu"));
  m.run(1);
  ASSERT_TRUE(m.tap("LeadersButton"));
  EXPECT_FALSE(m.shown("LeadersEmpty"));
  EXPECT_TRUE(m.shown("LeaderRow1"));
  EXPECT_FALSE(m.shown("LeaderRow2"));
  auto* panel = m.engine.find("LeadersPanel")->getComponent<scenes::LeadersPanel>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->rows[0].coins->text(), "4");
  EXPECT_EQ(panel->rows[0].world->text(), scenes::worldTitle(world));
}
