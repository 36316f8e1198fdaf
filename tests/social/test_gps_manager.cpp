// GPSManager: the best score as the score labels show it (the stored best distance rounded with
// halves to even, times ten), and the button that opens the leaderboard panel.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/prefs.h"
#include "social/gps.h"
#include "social/gps_manager.h"
#include "support/basics.h"

namespace {

// The scene builder fills in manager and panel, so both stay null until the load and first step in
// the constructor have run; after that a test can read _score straight away.
struct ManagerWorld {
  platform::Engine engine{{.seed = 1, .logToStderr = false}};
  platform::HeadlessRunner runner{engine};
  social::GPSManager* manager = nullptr;
  platform::GameObject* panel = nullptr;

  // A null best leaves the HighScore key unwritten, which differs from storing 0. The store is
  // filled before the scene loads, so the manager finds the value on starting.
  explicit ManagerWorld(const float* best) {
    persistence::ProgressStore& store = fixtures::installProgress(engine);
    if (best) store.setFloat(persistence::keys::HighScore, *best);
    engine.scenes().registerSimple("S", [this](platform::Engine& e) {
      panel = &e.createObject("LeadersPanel");
      // Closed from the start, so only ShowLeaders can account for it being active later.
      panel->setActive(false);
      manager = &e.createObject("GPS").addComponent<social::GPSManager>();
      manager->leadersPanel = *panel;
    });
    engine.scenes().load("S");
    runner.step();
  }
};

}  // namespace

TEST(GPSManager, ScoreIsTheStoredBestRoundedHalfToEvenTimesTen) {
  struct Case {
    float best;
    int score;
  };
  // Halves go to the even neighbour: 123.5 and 124.5 both become 124, hence 1240, and -3.5 becomes
  // -4, hence -40. Ten times 3e9 exceeds an int, so the result stops at the limit; NaN gives 0.
  const Case cases[] = {
      {123.5f, 1240},
      {124.5f, 1240},
      {124.4f, 1240},
      {124.6f, 1250},
      {0.5f, 0},
      {1.5f, 20},
      {0, 0},
      {-2.5f, -20},
      {-3.5f, -40},
      // A tampered store: no int wraps, nothing undefined.
      {3e9f, INT_MAX},
      {-3e9f, INT_MIN},
      {INFINITY, INT_MAX},
      {NAN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(social::scoreOf(c.best), c.score) << c.best;

  // The same rule through the store and the manager; rounding halves up would give 1250 for 124.5.
  for (const Case& c : {Case{123.5f, 1240}, Case{124.5f, 1240}}) {
    ManagerWorld w(&c.best);
    EXPECT_EQ(w.manager->_score, c.score) << c.best;
  }
  ManagerWorld fresh(nullptr);
  EXPECT_EQ(fresh.manager->_score, 0);
}

TEST(GPSManager, ShowLeadersOpensThePanelAndSignOutChangesNothing) {
  ManagerWorld w(nullptr);
  w.manager->SignOUT();
  EXPECT_FALSE(w.panel->activeSelf());
  w.manager->ShowLeaders();
  EXPECT_TRUE(w.panel->activeSelf());
  EXPECT_TRUE(social::GPSManager::leaderBoardId(w.engine).empty());
  EXPECT_FALSE(social::GPS::leaderboard_top_score.empty());
}
