// A race drawn in a hidden 540 x 960 window: the ghost, see-through, running ahead in the next
// lane; the gap under the score; the game over's verdict and "RACE YOUR BEST". The pictures are
// kept in the build folder ("screens/race_*.png") for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "persistence/keys.h"
#include "persistence/progress_store.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/systems/ui.h"
#include "run/run_random.h"
#include "run/run_state.h"
#include "scenes/race.h"
#include "scenes/register.h"
#include "scenes_window/picture_checks.h"
#include "scenes_window/screen_fixture.h"
#include "support/basics.h"

using RaceScreens = screens_test::ScreenTest;

namespace {

// A ghost 12 metres ahead in the left lane, running at the start's pace.
scenes::GhostPtr aheadInTheLeftLane(std::uint64_t seed) {
  auto g = std::make_shared<scenes::Ghost>();
  g->seed = seed;
  g->world = "FarmWorld";
  g->character = 4;
  g->clips = {"Run"};
  for (int k = 1; k <= 3600; ++k) {
    const float t = static_cast<float>(k) / 60.0f;
    scenes::GhostStep s;
    s.position = {-2, -0.33f, 7 * t + 4};
    s.distance = 3.5f * 0.5f / 3 * t + 1.2f;
    s.clip = 0;
    s.clipTime = t;
    g->steps.push_back(s);
  }
  return g;
}

struct RaceGame {
  platform::Engine engine{{.seed = 3, .logToStderr = false}};
  platform::HeadlessRunner runner{engine, 1.0f / 60.0f, 540, 960};
  persistence::ProgressStore* store = nullptr;

  explicit RaceGame(bool withGhost) {
    store = &fixtures::installProgress(engine, fixtures::onDevice("race-screens"));
    store->setInt(persistence::keys::Potatos, 0);
    scenes::registerAll(engine);
    // The same track either way: the ghost's seed.
    if (withGhost) {
      scenes::armRace(engine, aheadInTheLeftLane(41));
    } else {
      run::runRandom(engine).nextSeed = 41;
    }
    engine.scenes().load("FarmWorld");
  }
  void run(int frames) { runner.run(static_cast<std::uint64_t>(frames)); }
};

platform::Rect rectOf(platform::Engine& e, const std::string& name) {
  const platform::GameObject* o = e.find(name);
  EXPECT_TRUE(o) << name << " is not shown";
  return o ? o->getComponent<platform::UiRect>()->screenRect() : platform::Rect{};
}

template <class Pred>
int inRect(const platform::RgbaImage& img, const platform::Rect& r, int height, Pred pred) {
  return screens_test::count(img,
                             {static_cast<int>(r.x), height - static_cast<int>(r.y + r.height),
                              static_cast<int>(r.x + r.width), height - static_cast<int>(r.y)},
                             pred);
}

}  // namespace

TEST_F(RaceScreens, TheGhostRunsAheadSeeThroughWithTheGapAndTheVerdict) {
  platform::RgbaImage alone, raced;
  {
    RaceGame g(false);
    screens_test::Drawing d(screen, g.engine, error);
    ASSERT_TRUE(d) << error;
    g.run(90);
    alone = d.keep("race_alone");
  }
  RaceGame g(true);
  screens_test::Drawing d(screen, g.engine, error);
  ASSERT_TRUE(d) << error;
  g.run(90);
  raced = d.keep("race_ghost");
  const int h = d.size().height;

  // The ghost: what differs between the two pictures (the same track, the same runner), in the
  // left half, over a runner's worth of pixels.
  int changed = 0, left = 0;
  // Below the top bar, where the gap's pill differs as well.
  for (int y = h / 6; y < h; ++y)
    for (int x = 0; x < d.size().width; ++x) {
      const auto a = alone.at(x, y), b = raced.at(x, y);
      if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24) {
        ++changed;
        left += x < d.size().width / 2 ? 1 : 0;
      }
    }
  EXPECT_GT(changed, 1500) << "the ghost is hardly drawn";
  EXPECT_LT(changed, 40000) << "more than a runner changed";
  EXPECT_GT(left, changed * 3 / 4) << "the ghost runs in the left lane";

  // The gap, red, as the ghost is ahead: "-12 m".
  const auto red = [](int r, int gr, int b) { return r > 180 && gr < 110 && b < 120; };
  EXPECT_EQ(g.engine.find("RaceGapTextFace")->getComponent<platform::Text>()->text(), "-12 m");
  EXPECT_GT(inRect(raced, rectOf(g.engine, "RaceGapText"), h, red), 40);

  // The game over: who won, and the way to race a best run once there is one.
  scenes::races(g.engine).bestCode = "a best run";
  run::runState(g.engine).iDie = true;
  g.run(90);
  const platform::RgbaImage over = d.keep("race_gameover");
  const auto gold = [](int r, int gr, int b) { return r > 200 && gr > 160 && b < 120; };
  const auto white = [](int r, int gr, int b) { return r > 225 && gr > 225 && b > 225; };
  const std::string verdict =
      g.engine.find("RaceVerdictTextFace")->getComponent<platform::Text>()->text();
  EXPECT_EQ(verdict.rfind("THE GHOST WON BY ", 0), 0u) << verdict;
  EXPECT_GT(inRect(over, rectOf(g.engine, "RaceVerdict"), h, white), 150);
  EXPECT_GT(inRect(over, rectOf(g.engine, "GameOverRaceBestText"), h, white), 150);
  EXPECT_EQ(inRect(over, rectOf(g.engine, "RaceVerdict"), h, gold), 0) << "a loss is not gold";
}
