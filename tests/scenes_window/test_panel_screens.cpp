// The shop, missions and gift panels drawn in a hidden 540 x 960 window and checked for their
// structure; the pictures are kept in the build folder ("screens/") for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "persistence/keys.h"
#include "platform/services/capture.h"
#include "platform/systems/ui.h"
#include "scenes/menu/panels_fixture.h"
#include "scenes_window/picture_checks.h"
#include "scenes_window/screen_fixture.h"

using screens_test::count;

namespace {

struct PanelScreens : screens_test::ScreenTest {
  // Runs `frames` with a renderer attached, keeps the last one as `<name>.png`.
  platform::RgbaImage shot(scenes_test::PanelsRun& p, int frames, const std::string& name) {
    screens_test::Drawing d(screen, p.engine, error);
    EXPECT_TRUE(d) << error;
    p.run(frames);
    return d.keep(name);
  }
};

}  // namespace

TEST_F(PanelScreens, ShopMissionsAndGift) {
  {
    scenes_test::PanelsRun p([](persistence::ProgressStore& st) {
      st.setInt(persistence::keys::Coins, 123456);
      st.setInt(persistence::kItemKeys.front().count, 100);
    });
    shot(p, 240, "gift");
    p.run(240);  // the gift panel is gone by second 7
    p.tap("ShopButton");
    platform::RgbaImage previous = shot(p, 30, "shop1");
    ASSERT_EQ(previous.width, 540);
    ASSERT_EQ(previous.height, 960);
    for (int n = 1; n <= 15; ++n) {
      if (n > 1) p.tap("ShopNextButton");
      const auto img = n == 1 ? previous : shot(p, 2, "shop" + std::to_string(n));
      // The character stands in the clear middle of the window, over the sky colour.
      EXPECT_GT(count(img, {200, 330, 340, 640},
                      [](int r, int g, int b) {
                        return !(std::abs(r - 92) < 10 && std::abs(g - 158) < 10 &&
                                 std::abs(b - 237) < 10);
                      }),
                8000)
          << "character " << n;
      // Each character looks different from the one before.
      int changed = 0;
      for (int y = 330; y < 640; ++y)
        for (int x = 200; x < 340; ++x) {
          auto a = img.at(x, y), b = previous.at(x, y);
          changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
        }
      if (n > 1) {
        EXPECT_GT(changed, 1500) << "character " << n;
      }
      previous = img;
    }
  }
  {
    scenes_test::PanelsRun p([](persistence::ProgressStore& st) {
      st.setInt("Pigs", 40);
      st.setInt("Cakes", 77);
    });
    p.tap("AchievementsButton");
    const auto img = shot(p, 10, "missions");
    // The pig's row, paid: its label says "20K gold" once, with the tick and no reward pill.
    EXPECT_EQ(p.engine.find("Mission2Reward"), nullptr);
    EXPECT_TRUE(p.engine.find("Mission2Paid"));
    EXPECT_TRUE(p.engine.find("Mission3Reward")) << "an open mission shows what it pays";
  }
}

// The second day in a row: the first day's tick stands where its coin was, clear of its title.
TEST_F(PanelScreens, AGiftDayCollectedShowsItsTickInPlaceOfItsCoin) {
  scenes_test::PanelsRun p([](persistence::ProgressStore& st) {
    st.setInt(persistence::keys::DaysCount, 1);
    st.setString(persistence::keys::LastGiftDateTime, "Thursday, January 4, 2024");
  });
  const auto img = shot(p, 240, "gift_day2");
  const auto green = [](int r, int g, int b) { return g > 150 && r < 120 && b < 120; };
  const auto at = [&](const std::string& name) {
    const auto o = platform::locateUiElement(p.engine, name);
    EXPECT_TRUE(o) << name;
    return o ? std::pair<int, int>{static_cast<int>(o->x), 960 - static_cast<int>(o->y)}
             : std::pair<int, int>{0, 0};
  };
  ASSERT_EQ(p.engine.find("GiftDay1Coin"), nullptr) << "the tick stands in its place";
  const auto [tx, ty] = at("GiftDay1Tick");
  EXPECT_GT(count(img, {tx - 12, ty - 12, tx + 12, ty + 12}, green), 300);
  // The title above it has no green in it.
  const auto [hx, hy] = at("GiftDay1Title");
  EXPECT_EQ(count(img, {hx - 38, hy - 12, hx + 38, hy + 12}, green), 0);
  EXPECT_TRUE(p.engine.find("GiftDay2Coin")) << "the day paid now shows its coin";
}
