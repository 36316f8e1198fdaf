// The run's panels drawn in a hidden 540 x 960 window, over a day world and the night: the pause
// panel, the save-me offer and the game over with its stars, each a framed window of the menus'
// kind with glossy buttons, and readable over whatever world lies behind its shade. The pictures
// are kept in the build folder ("screens/run_*.png") for a person to look at.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "persistence/keys.h"
#include "platform/services/capture.h"
#include "platform/systems/ui.h"
#include "scenes/world_fixture.h"
#include "scenes_window/picture_checks.h"
#include "scenes_window/screen_fixture.h"
#include "support/run_until.h"

using RunScreens = screens_test::ScreenTest;
using screens_test::count;

namespace {

using Pixel = std::function<bool(int r, int g, int b)>;
const Pixel kGreen = [](int r, int g, int b) { return g > 150 && r < 150 && b < 130; };
const Pixel kPurple = [](int r, int g, int b) { return b > 80 && b > r + 30 && g < 110; };
const Pixel kGold = [](int r, int g, int b) { return r > 200 && g > 160 && b < 120; };
const Pixel kRed = [](int r, int g, int b) { return r > 180 && g < 110 && b < 120; };
const Pixel kWhite = [](int r, int g, int b) { return r > 225 && g > 225 && b > 225; };

// The share of a named element's rectangle drawn in a colour.
float share(const screens_test::Drawing& d, const platform::RgbaImage& img, platform::Engine& e,
            const std::string& name, const Pixel& pixel) {
  const platform::GameObject* o = e.find(name);
  EXPECT_TRUE(o) << name << " is not shown";
  if (!o) return 0;
  const platform::Rect r = o->getComponent<platform::UiRect>()->screenRect();
  const int h = d.size().height;
  const screens_test::Region region{static_cast<int>(r.x), h - static_cast<int>(r.y + r.height),
                                    static_cast<int>(r.x + r.width), h - static_cast<int>(r.y)};
  const int all = (region.x1 - region.x0) * (region.y1 - region.y0);
  return all > 0 ? static_cast<float>(count(img, region, pixel)) / static_cast<float>(all) : 0;
}

}  // namespace

TEST_F(RunScreens, PauseSaveMeAndGameOverAreFramedWindowsOverDayAndNight) {
  for (const char* world : {"SnowWorld", "NigthWorld"}) {
    SCOPED_TRACE(world);
    const std::string name(world);
    {
      scenes_test::WorldRun w(name, {}, 3, true);
      screens_test::Drawing d(screen, w.engine, error);
      ASSERT_TRUE(d) << error;
      w.run(120);
      ASSERT_TRUE(w.tap("PauseButton"));
      w.run(2);
      const platform::RgbaImage img = d.keep("run_pause_" + name);
      EXPECT_GT(share(d, img, w.engine, "PauseInner", kPurple), 0.3f);
      EXPECT_GT(share(d, img, w.engine, "ContinueButtonFace", kGreen), 0.4f);
      EXPECT_GT(share(d, img, w.engine, "PauseTitle", kWhite), 0.04f);
      EXPECT_GT(share(d, img, w.engine, "BestAtStart", kGold), 0.02f);
    }
    {
      scenes_test::WorldRun w(name, {}, 3, true);
      w.store->setInt(persistence::keys::Potatos, 1);
      screens_test::Drawing d(screen, w.engine, error);
      ASSERT_TRUE(d) << error;
      w.run(60);
      w.rs().iDie = true;
      ASSERT_TRUE(testing_support::runUntil(
          w.runner, [&] { return w.engine.find("SaveLifePanel") != nullptr; }, 10,
          "the save-me offer"));
      w.run(20);
      const platform::RgbaImage img = d.keep("run_saveme_" + name);
      EXPECT_GT(share(d, img, w.engine, "SaveInner", kPurple), 0.2f);
      EXPECT_GT(share(d, img, w.engine, "SaveRibbonFace", kGreen), 0.4f);
      EXPECT_GT(share(d, img, w.engine, "SaveButton", kGreen), 0.1f) << "the draining ring";
    }
    {
      // A run of 150: three stars, which come one after the other. No autoplay: it would start
      // the next run.
      scenes_test::WorldRun w(name, {}, 3);
      w.store->setInt(persistence::keys::Potatos, 0);
      screens_test::Drawing d(screen, w.engine, error);
      ASSERT_TRUE(d) << error;
      w.run(60);
      w.rs().Distance = 150;
      w.rs().iDie = true;
      w.run(6);
      const platform::RgbaImage early = d.read();
      EXPECT_LT(share(d, early, w.engine, "Star2", kGold), 0.02f) << "the third still to come";
      w.run(90);
      const platform::RgbaImage img = d.keep("run_gameover_" + name);
      for (const char* star : {"Star0", "Star1", "Star2"})
        EXPECT_GT(share(d, img, w.engine, star, kGold), 0.1f) << star;
      EXPECT_GT(share(d, img, w.engine, "GameOverRibbonFace", kRed), 0.4f);
      EXPECT_GT(share(d, img, w.engine, "GameOverRestartFace", kGreen), 0.4f);
      EXPECT_GT(share(d, img, w.engine, "ScoreText", kWhite), 0.05f);
      EXPECT_GT(share(d, img, w.engine, "BestScoreText", kGold), 0.03f);
      EXPECT_GT(screens_test::distinctColours(img), 200u) << "the world behind the shade";
    }
  }
}

// A fall into a gap ends with the game over over the track, seen from where the runner left it,
// not over the empty sky below it: the camera waits at the floor's height.
TEST_F(RunScreens, AFallEndsWithTheTrackInView) {
  for (const char* world : {"FarmWorld", "NigthWorld"}) {
    SCOPED_TRACE(world);
    const std::string name(world);
    scenes_test::WorldRun w(name, {"GapRow"});
    w.store->setInt(persistence::keys::Potatos, 0);
    screens_test::Drawing d(screen, w.engine, error);
    ASSERT_TRUE(d) << error;
    ASSERT_TRUE(testing_support::runUntil(
        w.runner, [&] { return w.engine.find("GameOverPanel") != nullptr; }, 1200,
        "the game over after a fall into a gap"));
    w.run(10);
    const platform::RgbaImage img = d.keep("run_fall_" + name);
    // Beside the window, the track and the scenery on either side of it, in many colours (a
    // camera fallen with the runner sees one plain sky there).
    std::set<int> colours;
    for (int y = 200; y < 800; y += 2)
      for (int x : {4, 12, 20, 28, 36, 504, 512, 520, 528, 536}) {
        auto p = img.at(x, y);
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      }
    EXPECT_GT(colours.size(), 20u) << "only a plain colour beside the window";
  }
}
