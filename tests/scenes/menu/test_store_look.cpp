// What the store and the missions tell a player, headless: a press the coins do not cover is
// answered (a refusal sound, a shake, the amount missing) and buys nothing; a purchase sounds;
// a full track drops its coin; missions paid as the menu opens are named on a banner, and a
// paid row says its reward once.
#include <gtest/gtest.h>

#include <string>

#include "flow/menu.h"
#include "persistence/keys.h"
#include "pickups/missions_list.h"
#include "platform/systems/audio.h"
#include "platform/systems/ui.h"
#include "scenes/menu/front_door_fixture.h"
#include "scenes/menu/mission_notice.h"
#include "scenes/menu/store_look.h"

namespace {

using front_door::Game;
namespace keys = persistence::keys;
using State = scenes::StoreLook::State;

// The stored progress for a menu with the sound on and `coins` after the first day's gift of 300.
std::function<void(persistence::ProgressStore&)> with(
    int coins, std::function<void(persistence::ProgressStore&)> more = {}) {
  // The captures are copies, so the function can outlive this call. The gift is taken off
  // beforehand because the menu adds it on opening: with(999) stores 699 and the tests then read
  // 999.
  return [coins, more](persistence::ProgressStore& s) {
    s.setInt(keys::Coins, coins - 300);
    s.setInt(keys::Mute, 1);
    // Runs last, so a test's own values win over the two above. An empty std::function throws when
    // called, hence the check.
    if (more) more(s);
  };
}

// The game starts in an earlier scene, so this waits for the menu by its name and then runs one
// more frame before a test looks at it.
void toMenu(Game& g) {
  g.waitFor(
      "the menu", [&] { return g.scene() == "menu"; }, 120);
  g.runner.step();
}

// The count covers the whole run and does not reset between taps, so later checks compare totals:
// one Deny stays 1 after a purchase.
std::size_t started(Game& g, const char* clip) {
  return g.engine.system<platform::AudioSystem>().startedCount(clip);
}

// Gives an empty string when the object or its Text is missing, so a wait can poll a label that is
// not there yet without a null access.
std::string text(Game& g, const std::string& name) {
  const platform::GameObject* o = g.engine.find(name);
  const auto* t = o ? o->getComponent<platform::Text>() : nullptr;
  return t ? t->text() : "";
}

}  // namespace

TEST(StoreLook, ARefusedPressIsAnsweredAndAPurchaseSounds) {
  Game g(with(999));
  toMenu(g);
  g.tap("StoreButton");
  auto* look = g.engine.find("StoreWindow")->getComponent<scenes::StoreLook>();
  ASSERT_TRUE(look);
  EXPECT_EQ(look->state(0), State::Short) << "1000 for 999 coins";

  // Copied before the press, as the shake moves this same offset and the test needs the resting
  // place to compare with.
  const platform::Vec2 rest =
      g.engine.find("MagnetUpButton")->getComponent<platform::UiRect>()->offset;
  g.tap("MagnetUpButton");
  EXPECT_EQ(g.store.getInt(keys::Coins), 999) << "nothing bought";
  EXPECT_EQ(g.store.getInt(keys::MagnetLevel), 0);
  EXPECT_EQ(started(g, "Deny"), 1u);
  EXPECT_EQ(started(g, "Buy"), 0u);
  EXPECT_TRUE(g.shown("MagnetUpButtonNote"));
  EXPECT_EQ(text(g, "MagnetUpButtonNoteTextFace"), "NEED 1 MORE");
  EXPECT_NE(g.engine.find("MagnetUpButton")->getComponent<platform::UiRect>()->offset, rest)
      << "it shakes";
  // By 150 frames, 2.5 seconds, both the shake and the note have ended. The offset is compared
  // exactly, so a shake that left the button slightly displaced would fail here.
  g.runner.run(150);
  EXPECT_EQ(g.engine.find("MagnetUpButton")->getComponent<platform::UiRect>()->offset, rest);
  EXPECT_FALSE(g.shown("MagnetUpButtonNote")) << "the note goes after a while";

  // The coins change in the store behind the open window, and the step gives the look a frame to
  // notice. At exactly the price the track counts as affordable.
  g.store.setInt(keys::Coins, 1000);
  g.runner.step();
  EXPECT_EQ(look->state(0), State::Affordable);
  g.tap("MagnetUpButton");
  EXPECT_EQ(g.store.getInt(keys::MagnetLevel), 1);
  EXPECT_EQ(started(g, "Buy"), 1u);
  EXPECT_EQ(started(g, "Deny"), 1u);
  // One level is a fifth of the bar. The exact comparison right after the tap rules out a bar that
  // is still filling.
  EXPECT_EQ(g.menu()->magnetP->fillAmount(), 0.2f) << "the level's bar is exact at once";
}

TEST(StoreLook, AFullTrackShowsNoCoinAndItsPressSaysNothing) {
  // Boots at level 4 are one purchase short of full, and that last step costs 9000.
  Game g(with(50000, [](persistence::ProgressStore& s) { s.setInt(keys::BootsLevel, 4); }));
  toMenu(g);
  g.tap("StoreButton");
  auto* look = g.engine.find("StoreWindow")->getComponent<scenes::StoreLook>();
  EXPECT_TRUE(g.shown("ShousUpButtonIcon"));
  g.tap("ShousUpButton");
  EXPECT_EQ(g.menu()->tShouses->text(), "Full!");
  EXPECT_EQ(look->state(1), State::Full);
  EXPECT_FALSE(g.shown("ShousUpButtonIcon")) << "no coin in front of Full!";
  g.tap("ShousUpButton");
  // Read after both presses: 41000 left means the first took 9000 and the second took nothing.
  EXPECT_EQ(g.store.getInt(keys::Coins), 50000 - 9000);
  EXPECT_EQ(started(g, "Buy"), 1u) << "the purchase of the last level only";
  EXPECT_EQ(started(g, "Deny"), 0u) << "a full track is no refusal";
  EXPECT_FALSE(g.shown("ShousUpButtonNote"));
}

TEST(MissionNotice, MissionsPaidAsTheMenuOpensAreNamedOneAfterTheOther) {
  Game g(with(1000, [](persistence::ProgressStore& s) {
    s.setInt("Pigs", 35);
    s.setInt("Kirpas", 90);
    s.setInt("Swords", 100);
  }));
  toMenu(g);
  // All three missions are paid by the time the menu is up, though their notices follow one by
  // one. The sword adds no coins, so the sum is 96000.
  EXPECT_EQ(g.store.getInt(keys::Coins), 1000 + 20000 + 75000);
  EXPECT_TRUE(g.shown("MissionNotice"));
  EXPECT_EQ(text(g, "MissionNoticeTextFace"), "Sword collection complete: the sword is yours");
  // rfind with position 0 can match only at the start, so this waits for a text that begins with
  // "Pig"; the full wording is checked afterwards.
  g.waitFor(
      "the next notice", [&] { return text(g, "MissionNoticeTextFace").rfind("Pig", 0) == 0; },
      400);
  EXPECT_EQ(text(g, "MissionNoticeTextFace"), "Pig collection complete: +20K");
  g.waitFor(
      "the brick's notice",
      [&] { return text(g, "MissionNoticeTextFace") == "Brick collection complete: +75K"; }, 400);
  g.waitFor(
      "the banner to go", [&] { return !g.shown("MissionNotice"); }, 400);
  // Three notices and the gift panel make four. The gift panel opens about 3 seconds in, while the
  // notices are still taking their turns, so its sound is already in the count.
  EXPECT_EQ(started(g, "Push"), 4u) << "one for each notice, one for the gift panel";

  // In the list the brick's row is named for a player; paid, it says its reward once.
  g.tap("AchievementsButton");
  EXPECT_EQ(text(g, "Mission16NameFace"), "BRICK");
  // Once paid, the progress label itself names the reward, so the separate reward label has to be
  // hidden or the row would say it twice.
  EXPECT_EQ(text(g, "Mission16Progress"), "75K gold");
  EXPECT_FALSE(g.shown("Mission16Reward"));
  EXPECT_TRUE(g.shown("Mission17Reward")) << "the mallet, still open, shows what it pays";
}

TEST(MissionNotice, AMenuWithNothingNewToPayShowsNoBanner) {
  Game g(with(1000, [](persistence::ProgressStore& s) {
    s.setInt("Pigs", 35);
    // This mark says the pigs' reward was already paid: the same 35 pigs that earn 20000 in the
    // test above add nothing here.
    s.setInt("pg", 1);
  }));
  toMenu(g);
  // Ten more frames give a late banner the chance to appear before the test says there is none.
  g.runner.run(10);
  EXPECT_FALSE(g.shown("MissionNotice"));
  EXPECT_EQ(g.store.getInt(keys::Coins), 1000);
}
