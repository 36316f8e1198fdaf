// The notice that progress cannot be saved, drawn over a running world at phone size: a red
// banner with white writing below the top bar, and nothing there while saving works. The
// picture is kept in the build folder ("screens/save_notice.png") for a person to look at.
#include <gtest/gtest.h>

#include "platform/services/capture.h"
#include "platform/services/prefs.h"
#include "scenes/world_fixture.h"
#include "scenes_window/screen_fixture.h"

namespace {

// Reddish and white pixels in the banner's band of a 540 x 960 picture.
struct Band {
  int red = 0;
  int white = 0;
};

Band bandOf(const platform::RgbaImage& img) {
  Band b;
  for (int y = 138; y < 180; ++y)
    for (int x = 60; x < 480; ++x) {
      auto p = img.at(x, y);
      b.red += p[0] > 140 && p[1] < 80 && p[2] < 90;
      b.white += p[0] > 225 && p[1] > 225 && p[2] > 225;
    }
  return b;
}

}  // namespace

using SaveNoticeScreen = screens_test::ScreenTest;

TEST_F(SaveNoticeScreen, ARedBannerBelowTheTopBarWhileSavingFails) {
  scenes_test::WorldRun w("FarmWorld");
  screens_test::Drawing d(screen, w.engine, error);
  ASSERT_TRUE(d) << error;
  auto& prefs =
      static_cast<platform::MemoryPrefs&>(*w.engine.services().find<platform::PrefsStore>());

  w.run(30);
  const Band saving = bandOf(d.read());
  prefs.failSaves(true);
  w.run(2);
  const platform::RgbaImage img = d.keep("save_notice");

  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);
  const Band failing = bandOf(img);
  EXPECT_GT(failing.red, 420 * 42 / 2) << "the banner fills the band";
  EXPECT_GT(failing.white, 400) << "its writing";
  EXPECT_LT(saving.red, 420 * 42 / 10) << "no banner while saving works";
}
