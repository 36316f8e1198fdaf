// The run HUD, the new-best flash, the save-me offer, the game over and the world's buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "flow/game_controll.h"
#include "flow/score_text.h"
#include "platform/services/ads.h"
#include "run/run_random.h"
#include "support/track_hud.h"
#include "support/track_world.h"

using namespace platform;

namespace {

struct Hud {
  Handle<flow::GameControll> gc;
  std::unique_ptr<fixtures::World> w;

  // `before` runs on the store before the first frame (the run start reads it).
  explicit Hud(std::function<void(persistence::ProgressStore&)> before = {}) {
    // The world calls this back while it is being built, when `w` is still null, so the callback
    // must go through `self` and not through store(). The store is filled first, then the HUD is
    // built, and the first frame has run by the time the constructor returns.
    w = std::make_unique<fixtures::World>([this, before](Engine& e, fixtures::World& self) {
      if (before) before(self.store);
      gc = fixtures::buildHud(e);
    });
  }
  Engine& engine() { return w->engine; }
  run::RunState& rs() { return w->rs(); }
  persistence::ProgressStore& store() { return w->store; }
  void step(int n = 1) { w->runner.run(static_cast<std::uint64_t>(n)); }
  bool shown(const Handle<GameObject>& o) { return o && o->activeSelf(); }
  int starsShown() {
    int n = 0;
    for (auto& s : gc->starsRate) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  // Dies now and runs the frame of the death.
  void die() {
    rs().iDie = true;
    step();
  }
  int logCount(const std::string& line) {
    int n = 0;
    for (auto& l : engine().log().lines()) n += l == line ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST(ScoreText, HudPadsToSevenDigitsAndOtherLabelsDoNot) {
  EXPECT_EQ(flow::hudDistanceText(0), "00000000");
  // 1234.6 is rounded to 1235, padded to 0001235, and a final 0 is put behind it, which makes
  // eight characters.
  EXPECT_EQ(flow::hudDistanceText(1234.6), "00012350");
  EXPECT_EQ(flow::hudDistanceText(123.4), "00001230");
  EXPECT_EQ(flow::scoreText(123.4), "1230");
  // A half rounds up: 0.5 becomes 1 and then "10".
  EXPECT_EQ(flow::scoreText(0.5), "10");
}

TEST(GameControll, FirstFrameResetsTheRunAndShowsTheStoredTotals) {
  Hud h([](persistence::ProgressStore& s) {
    s.setInt("Coins", 420);
    s.setFloat("HighScore", 77.4f);
    s.setInt("Potatos", 3);
  });
  EXPECT_EQ(h.gc->lcoin, 420);
  EXPECT_EQ(h.gc->goNewcoins->text(), "420");
  EXPECT_EQ(h.gc->goNewBScore->text(), "770");
  EXPECT_EQ(h.gc->potatoCount->text(), "3");
  EXPECT_EQ(h.gc->distance->text(), "00000000");
  EXPECT_EQ(h.gc->distance->color(), (Color{1, 1, 1, 1}));
  EXPECT_EQ(h.gc->sl.get(), h.gc->saveButton->getComponent<Image>());
}

TEST(GameControll, HudShowsCoinsAndDistanceEveryFrame) {
  Hud h;
  h.rs().coin = 17;
  h.rs().Distance = 1234.6f;
  h.step();
  EXPECT_EQ(h.gc->coine->text(), "17");
  EXPECT_EQ(h.gc->distance->text(), "00012350");
}

TEST(GameControll, PotatoPickupRefreshesTheLabelOnTheNextTick) {
  Hud h([](persistence::ProgressStore& s) { s.setInt("Potatos", 2); });
  EXPECT_EQ(h.gc->potatoCount->text(), "2");
  h.w->touch("Potato");
  EXPECT_EQ(h.gc->potatoCount->text(), "3");
  EXPECT_FALSE(h.rs().getPotato);
}

TEST(GameControll, NewBestFlashesOncePerRunAfterPassingFiftyAndTheBest) {
  const Color red{1, 0, 0, 1}, white{1, 1, 1, 1}, yellow{1, 0.92f, 0.016f, 1};
  struct Case {
    const char* run;
    float best;
    float before;  // the distance for half a second before it becomes `distance`
    float distance;
  };
  // The flash needs both conditions. In the first run 59.9 is past fifty but short of the best of
  // 60, and 60.5 passes both; in the third, 49 beats the best of 10 but not fifty.
  const Case cases[] = {
      {"past fifty and the best", 60, 59.9f, 60.5f},
      {"short of the best", 60, 59.9f, 59.9f},
      {"past the best but short of fifty", 10, 49, 49},
  };
  // The distance label's colour in each run of the table above, one column each; 1/60 s frames,
  // each phase sampled away from its edges.
  struct Phase {
    int frames;
    Color colour[std::extent_v<decltype(cases)>];
  };
  // Added up, the samples fall at 0.5, 1.25, 1.75, 2.25, 2.75 and about 6.1 seconds. The colour
  // changes at 1, 1.5, 2 and 2.5 seconds: red, white, red, white, then yellow for good. The last
  // 200 frames leave room for a whole second flash of 150 frames, which would show if the flash
  // started again.
  const Phase phases[] = {
      {30, {red, white, white}},   {45, {white, white, white}},  {30, {red, white, white}},
      {30, {white, white, white}}, {30, {yellow, white, white}}, {200, {yellow, white, white}},
  };
  for (std::size_t run = 0; run < std::size(cases); ++run) {
    const Case& c = cases[run];
    SCOPED_TRACE(c.run);
    Hud h([&](persistence::ProgressStore& s) { s.setFloat("HighScore", c.best); });
    h.rs().Distance = c.before;
    h.step(30);
    EXPECT_EQ(h.gc->distance->color(), white);
    EXPECT_EQ(h.gc->cc, 0);
    h.rs().Distance = c.distance;
    int frames = 0;
    for (const Phase& p : phases) {
      h.step(p.frames);
      frames += p.frames;
      EXPECT_EQ(h.gc->distance->color(), p.colour[run]) << "after " << frames << " frames";
    }
    EXPECT_EQ(h.gc->changeScorecolor, run == 0) << "flashed";
    // The timer goes back to 0 after the flash, while `changeScorecolor` stays set and marks the
    // flash as done for this run.
    EXPECT_EQ(h.gc->cc, 0);
    EXPECT_EQ(h.store().getFloat("HighScore"), c.best) << "the best is only written at game over";
  }
}

TEST(GameControll, NewBestFlashLeavesTheColourAloneWhenItsTimerLandsOnAPhaseEdge) {
  // Blue is none of the flash colours, so it survives only if the frame writes no colour at all.
  const Color blue{0, 0, 1, 1};
  for (float edge : {1.0f, 1.5f, 2.0f, 2.5f}) {
    SCOPED_TRACE(edge);
    Hud h([](persistence::ProgressStore& s) { s.setFloat("HighScore", 60); });
    h.rs().Distance = 60.5f;
    const float dt = h.engine().time().deltaTime();
    ASSERT_GT(dt, 0);
    // The timer one frame before the edge, so that the next frame lands on it exactly.
    float before = edge - dt;
    while (before + dt < edge) before = std::nextafter(before, edge);
    while (before + dt > edge) before = std::nextafter(before, 0.0f);
    // The subtraction above is rounded, so adding `dt` again can miss the edge slightly. The loops
    // move `before` one float at a time, first up and then down, and this assertion stops the test
    // if no value lands exactly.
    ASSERT_EQ(before + dt, edge);
    h.gc->cc = before;
    h.gc->distance->setColor(blue);
    h.step();
    EXPECT_EQ(h.gc->cc, edge);
    // At exactly 1, 1.5, 2 or 2.5 seconds neither neighbouring phase applies, so the label keeps
    // its colour for that frame. Even at 2.5 the flash is not yet marked as done.
    EXPECT_EQ(h.gc->distance->color(), blue);
    EXPECT_FALSE(h.gc->changeScorecolor);
  }
}

TEST(GameControll, DeathWithoutPotatoOpensTheGameOverAtOnceAndOnlyOnce) {
  Hud h;
  h.rs().coin = 5;
  h.die();
  EXPECT_TRUE(h.shown(h.gc->GameOverPanel));
  EXPECT_FALSE(h.shown(h.gc->MainMenuPanel));
  EXPECT_FALSE(h.shown(h.gc->SaveLifePanel));
  EXPECT_FALSE(h.shown(h.gc->powerPanel));
  // Later frames must not end the run again: "Win" is logged a single time and the 5 coins are
  // banked once, not on every frame.
  h.step(200);
  EXPECT_FALSE(h.shown(h.gc->SaveLifePanel));
  EXPECT_EQ(h.logCount("Win"), 1);
  EXPECT_EQ(h.store().getInt("Coins"), 5);
}

TEST(GameControll, DeathWithPotatoOffersTwoSecondsThenEndsWithPotatoesKept) {
  Hud h([](persistence::ProgressStore& s) { s.setInt("Potatos", 2); });
  h.die();
  EXPECT_TRUE(h.gc->lifesave);
  EXPECT_FALSE(h.shown(h.gc->MainMenuPanel));
  EXPECT_FALSE(h.shown(h.gc->SaveLifePanel)) << "the offer shows from the next frame";
  h.step();
  EXPECT_TRUE(h.shown(h.gc->SaveLifePanel));
  // The fill drops by 0.5 per second, so a full offer lasts two seconds. One frame takes 0.5/60;
  // after 61 frames 0.5 - 0.5/60 is left.
  EXPECT_NEAR(h.gc->sl->fillAmount(), 1 - 0.5f / 60, 1e-5f);
  h.step(60);
  EXPECT_NEAR(h.gc->sl->fillAmount(), 0.5f - 0.5f / 60, 1e-4f);
  EXPECT_FALSE(h.shown(h.gc->GameOverPanel));
  // Paused, the countdown stands still.
  h.engine().time().setTimeScale(0);
  h.step(300);
  EXPECT_FALSE(h.shown(h.gc->GameOverPanel));
  h.engine().time().setTimeScale(1);
  // With these the offer has counted 121 frames, just over the 120 that make two seconds.
  h.step(60);
  EXPECT_TRUE(h.shown(h.gc->GameOverPanel));
  EXPECT_FALSE(h.shown(h.gc->SaveLifePanel));
  EXPECT_TRUE(h.rs().loadS);
  EXPECT_EQ(h.gc->sl->fillAmount(), 1);
  EXPECT_EQ(h.store().getInt("Potatos"), 2);
  h.step(200);
  EXPECT_EQ(h.logCount("Win"), 1);
}

TEST(GameControll, SaveLifeSpendsAPotatoAndRevives) {
  Hud h([](persistence::ProgressStore& s) { s.setInt("Potatos", 2); });
  h.die();
  // About half a second of the offer is used up first, so the 0 and the 1 checked below show that
  // the timer and the fill were reset.
  h.step(30);
  h.gc->saveButton->getComponent<Button>()->click();
  EXPECT_EQ(h.store().getInt("Potatos"), 1);
  EXPECT_EQ(h.gc->potatoCount->text(), "1");
  EXPECT_FALSE(h.rs().iDie);
  EXPECT_TRUE(h.rs().SaveMe);
  EXPECT_FALSE(h.gc->lifesave);
  EXPECT_TRUE(h.shown(h.gc->MainMenuPanel));
  EXPECT_FALSE(h.shown(h.gc->SaveLifePanel));
  EXPECT_EQ(h.gc->timerl, 0);
  EXPECT_EQ(h.gc->sl->fillAmount(), 1);
  // Five seconds is longer than the whole offer, so a countdown still running would have opened
  // the game over by now.
  h.step(300);
  EXPECT_FALSE(h.shown(h.gc->GameOverPanel));

  // The shield phase over, a second death offers again while a potato is left.
  h.rs().SaveMe = false;
  h.die();
  h.step();
  EXPECT_TRUE(h.shown(h.gc->SaveLifePanel));
}

TEST(GameControll, StarsByDistance) {
  struct Case {
    float distance;
    int stars;
  };
  // Each mark must be passed and not just reached: 10, 50 and 100 still give 0, 1 and 2 stars.
  for (const Case& c : {Case{0, 0}, Case{10, 0}, Case{10.5f, 1}, Case{50, 1}, Case{50.5f, 2},
                        Case{100, 2}, Case{100.5f, 3}}) {
    SCOPED_TRACE(c.distance);
    Hud h;
    h.rs().Distance = c.distance;
    h.die();
    EXPECT_EQ(h.starsShown(), c.stars);
  }
}

TEST(GameControll, GameOverBanksCoinsAndKeepsTheBestOnATie) {
  struct Case {
    const char* what;
    std::optional<float> best;
    float distance;
    float bestAfter;
    const char* bestText;
  };
  const Case cases[] = {
      {"a tie keeps the stored best", 80, 80, 80, "800"},
      {"a longer run is the new best", 80, 90.4f, 90.4f, "900"},
      {"a shorter run shows the stored best", 80, 20, 80, "800"},
      {"no best yet: the run is stored and shown", std::nullopt, 5, 5, "50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hud h([&](persistence::ProgressStore& s) {
      s.setInt("Coins", 100);
      if (c.best) s.setFloat("HighScore", *c.best);
    });
    h.rs().coin = 25;
    h.rs().Distance = c.distance;
    h.die();
    // 100 stored and 25 from the run make 125, while the panel's label shows the run's 25 alone.
    EXPECT_EQ(h.store().getInt("Coins"), 125);
    EXPECT_EQ(h.gc->goCoin->text(), "25");
    EXPECT_FLOAT_EQ(h.store().getFloat("HighScore"), c.bestAfter);
    EXPECT_EQ(h.gc->goBScore->text(), c.bestText);
    EXPECT_FLOAT_EQ(h.gc->dist, c.distance);
  }
}

TEST(GameControll, GameOverScoreText) {
  Hud h;
  h.rs().Distance = 123.4f;
  h.die();
  EXPECT_EQ(h.gc->goScore->text(), "1230");
}

TEST(GameControll, AdIsAskedForOnRollTwoOnlyAndTheGameOverCompletesEitherWay) {
  int sawTwo = 0, sawOther = 0;
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    for (bool loaded : {false, true}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (loaded ? " loaded" : " not loaded"));
      Hud h([](persistence::ProgressStore& s) { s.setInt("Coins", 10); });
      // Seeded after the HUD exists and before the death, so that draws made while building cannot
      // shift the roll.
      run::runRandom(h.engine()).reseed(seed);
      auto& ads =
          static_cast<FakeAds&>(h.engine().services().set<Ads>(std::make_unique<FakeAds>()));
      ads.loaded = loaded;
      h.rs().coin = 3;
      h.die();
      // The roll is read back from the log: the prefix is 16 characters long and the number
      // follows it. If no such line was logged, `roll` stays 0 and the assertion below fails.
      int roll = 0;
      for (auto& l : h.engine().log().lines())
        if (l.rfind("selected number ", 0) == 0) roll = std::stoi(l.substr(16));
      ASSERT_GE(roll, 1);
      ASSERT_LE(roll, 3);
      (roll == 2 ? sawTwo : sawOther)++;
      // Roll 2 shows an ad that is loaded and otherwise sends a request for one; the other rolls
      // do neither.
      EXPECT_EQ(ads.shows, roll == 2 && loaded ? 1 : 0);
      EXPECT_EQ(ads.requests, roll == 2 && !loaded ? 1 : 0);
      EXPECT_EQ(h.store().getInt("Coins"), 13);
      EXPECT_TRUE(h.shown(h.gc->GameOverPanel));
    }
  }
  // Without these two checks, 24 seeds that never rolled a 2, or rolled nothing else, would leave
  // a branch untested.
  EXPECT_GT(sawTwo, 0);
  EXPECT_GT(sawOther, 0);
}

TEST(GameControll, PauseStopsTheRunAndContinueGoesOnWhereItStood) {
  Hud h;
  // Ten seconds is far longer than the frames run below, so double coins cannot end by themselves
  // during the test.
  h.rs().doubleCoinTime = 10;
  h.w->touch("Star");
  h.w->touch("Magnet");
  h.gc->isPause();
  // A power-up that ran out as the game paused keeps its entry on the pause screen.
  h.rs().iMagnet = false;
  const double clock = h.engine().time().time();
  const float doubleCoins = h.rs().cointimer;
  Handle<GameObject> coin =
      fixtures::spawnPickup(h.engine(), "Coin", h.w->player->transform().position());
  // The coin lies on the player, so a running frame would pick it up and leave its handle empty.
  h.step(60);
  EXPECT_EQ(h.engine().time().time(), clock) << "game time ran while paused";
  EXPECT_EQ(h.rs().cointimer, doubleCoins) << "double coins ran out while paused";
  EXPECT_TRUE(coin) << "a coin was picked up while paused";
  EXPECT_EQ(h.rs().coin, 0);
  EXPECT_TRUE(h.w->absorb->mPanel);

  h.gc->isContinue();
  h.step(3);
  EXPECT_NEAR(h.engine().time().time() - clock, 3.0 / 60, 1e-6);
  EXPECT_NEAR(h.rs().cointimer - doubleCoins, 3.0f / 60, 1e-5f);
  EXPECT_FALSE(coin);
  EXPECT_EQ(h.rs().coin, 2) << "picked up under double coins";
  EXPECT_FALSE(h.w->absorb->mPanel);
}

TEST(GameControll, RestartLoadsOneOfTheThreeWorldsAndMenuLoadsTheMenu) {
  std::map<std::string, int> loads;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    Hud h;
    for (const char* name : {"FarmWorld", "NigthWorld", "SnowWorld", "menu"})
      h.engine().scenes().registerSimple(name, [](Engine&) {});
    h.engine().random().reseed(seed);
    h.gc->isPause();
    h.gc->isRestart();
    h.step();
    ++loads[h.engine().scenes().activeName()];
    EXPECT_EQ(h.engine().time().timeScale(), 0)
        << "a restart leaves the time scale to the next run";
  }
  // One name is counted per restart. Three keys with no "menu" among them mean that every world
  // came up within the 30 seeds.
  EXPECT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads.count("menu"), 0u);
  Hud h;
  h.engine().scenes().registerSimple("menu", [](Engine&) {});
  h.gc->isMainMenu();
  h.step();
  EXPECT_EQ(h.engine().scenes().activeName(), "menu");
}

TEST(GameControll, DoubleCoinsKeepCountingDuringTheSaveMeOffer) {
  Hud h([](persistence::ProgressStore& s) { s.setInt("Potatos", 1); });
  h.rs().doubleCoinTime = 1;
  h.w->touch("Star");
  h.die();
  ASSERT_TRUE(h.gc->lifesave);
  // 70 frames are about 1.17 seconds: more than the one second of double coins, but less than the
  // two-second offer, so the panel is still open.
  h.step(70);
  EXPECT_FALSE(h.rs().doubleCoin) << "ran out while the offer was open";
  EXPECT_TRUE(h.shown(h.gc->SaveLifePanel));
}
