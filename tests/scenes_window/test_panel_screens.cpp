// The shop, missions and gift panels drawn in a hidden 540 x 960 window and checked for their
// structure; the pictures are kept in the build folder ("screens/") for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persistence/keys.h"
#include "platform/capture.h"
#include "platform/gl/gl_capture.h"
#include "platform/gl/renderer.h"
#include "scenes/panels_fixture.h"
#include "scenes_window/picture_checks.h"

namespace {

template <class Pred>
int count(const platform::RgbaImage& img, int x0, int y0, int x1, int y1, Pred pred) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      auto p = img.at(x, y);
      n += pred(p[0], p[1], p[2]) ? 1 : 0;
    }
  return n;
}

struct Screens {
  screens_test::Screen screen;
  std::filesystem::path out = screens_test::screensFolder();
  std::string error;
  bool open = screens_test::openScreen(screen, error);

  // Runs `frames` with a renderer attached, keeps the last one as `<name>.png`.
  platform::RgbaImage shot(scenes_test::PanelsRun& p, int frames, const std::string& name) {
    auto* win = screen.window.get();
    auto renderer = platform::gl::Renderer::create(
        p.engine, win->dialect(), screen.font, [win] { return win->drawableSize(); }, error);
    EXPECT_TRUE(renderer) << error;
    auto& hook = p.engine.system<platform::gl::RenderHook>();
    hook.attach(renderer.get());
    p.run(frames);
    const auto size = win->drawableSize();
    platform::RgbaImage img = platform::gl::readFramebuffer(size.width, size.height);
    hook.attach(nullptr);
    auto png = platform::encodePng(img);
    std::ofstream(out / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return img;
  }
};

}  // namespace

TEST(PanelScreens, ShopMissionsAndGift) {
  if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY; run under scripts/with-display";
  Screens s;
  ASSERT_TRUE(s.open) << s.error;

  {
    scenes_test::PanelsRun p([](persistence::ProgressStore& st) {
      st.setInt(persistence::keys::Coins, 123456);
      st.setInt(persistence::kItemKeys.front().count, 100);
    });
    s.shot(p, 240, "gift");
    p.run(240);  // the gift panel is gone by second 7
    p.tap("ShopButton");
    platform::RgbaImage previous = s.shot(p, 30, "shop1");
    ASSERT_EQ(previous.width, 540);
    ASSERT_EQ(previous.height, 960);
    for (int n = 1; n <= 15; ++n) {
      if (n > 1) p.tap("ShopNextButton");
      const auto img = n == 1 ? previous : s.shot(p, 2, "shop" + std::to_string(n));
      // The character stands in the clear middle of the window, over the sky colour.
      EXPECT_GT(count(img, 200, 330, 340, 640,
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
    s.shot(p, 10, "missions");
  }
}
