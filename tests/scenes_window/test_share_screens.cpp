// The share from the game-over panel drawn in a hidden window at a phone's 540 x 960: the panel
// with its share button, then the share sheet showing the picture the game captured of that very
// frame. The pictures are kept in the build folder ("screens/") for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/capture.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/gl/gl_capture.h"
#include "platform/gl/renderer.h"
#include "platform/phone.h"
#include "platform/run_until.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/window.h"
#include "scenes/leaders_panel.h"
#include "scenes/share_sheet.h"
#include "scenes/social_menu_fixture.h"
#include "scenes/world_fixture.h"
#include "sdl/gl_fixture.h"
#include "social/local_leaderboard.h"

namespace {

struct Region {
  int x0, y0, x1, y1;
};

template <class Pred>
int count(const platform::RgbaImage& img, Region r, Pred pred) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      auto p = img.at(x, y);
      n += pred(p[0], p[1], p[2]) ? 1 : 0;
    }
  return n;
}

void save(const platform::RgbaImage& img, const std::string& name) {
  const char* bin = std::getenv("SPUDRUN_BINARY_DIR");
  const std::filesystem::path out = std::filesystem::path(bin ? bin : ".") / "screens";
  std::filesystem::create_directories(out);
  auto png = platform::encodePng(img);
  std::ofstream(out / (name + ".png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

bool green(int r, int g, int b) { return g > 150 && r < 150 && b < 120; }

}  // namespace

TEST(ShareScreens, GameOverShareShowsTheSheetWithTheCapturedPicture) {
  if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY; run under scripts/with-display";
  std::string error;
  platform::sdl::WindowConfig config;
  config.hidden = true;
  auto window = sdltest::openTestWindow(config, error);
  ASSERT_TRUE(window) << error;
  auto font = platform::sdl::locateFont(platform::sdl::fontCandidates(), error);
  ASSERT_TRUE(font) << error;

  scenes_test::WorldRun w("FarmWorld");
  auto* win = window.get();
  auto& services = w.engine.services();
  auto& files = static_cast<platform::MemoryFiles&>(
      services.set<platform::Files>(std::make_unique<platform::MemoryFiles>()));
  services.set<platform::Phone>(std::make_unique<platform::FakePhone>());
  services.set<platform::Clipboard>(std::make_unique<platform::MemoryClipboard>());
  services.set<platform::ScreenCapture>(
      std::make_unique<platform::gl::GlCapture>([win] { return win->drawableSize(); }));
  auto renderer = platform::gl::Renderer::create(
      w.engine, win->dialect(), *font, [win] { return win->drawableSize(); }, error);
  ASSERT_TRUE(renderer) << error;
  auto& hook = w.engine.system<platform::gl::RenderHook>();
  hook.attach(renderer.get());

  // --- Game over, with the share button in the window's corner
  w.run(90);
  w.rs().iDie = true;
  w.run(30);
  const auto size = win->drawableSize();
  const platform::RgbaImage over = platform::gl::readFramebuffer(size.width, size.height);
  save(over, "GameOverShare");
  auto* button = w.engine.find("GameOverShareButton");
  ASSERT_TRUE(button && button->activeInHierarchy());
  const auto at = w.engine.system<platform::UiSystem>().locate("GameOverShareButton");
  ASSERT_TRUE(at);
  // The button is green and finger-sized: at least 60 pixels across on the phone's screen.
  const int bx = static_cast<int>(at->x), by = size.height - static_cast<int>(at->y);
  EXPECT_GT(count(over, {bx - 30, by - 30, bx + 30, by + 30}, green), 1200);

  // --- The sheet
  button->getComponent<platform::Button>()->click();
  auto* hud = w.engine.find("HUD");
  ASSERT_TRUE(hud && hud->getComponent<scenes::ShareSheet>());
  platform::GameObject* sheet = hud->getComponent<scenes::ShareSheet>()->panel.get();
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return sheet->activeSelf(); }, 60, "the share sheet to open"));
  w.run(2);
  const platform::RgbaImage shown = platform::gl::readFramebuffer(size.width, size.height);
  save(shown, "ShareSheet");
  hook.attach(nullptr);

  // The file holds the frame as drawn: the game-over window's gold title is in it.
  const auto& written = files.files();
  ASSERT_EQ(written.size(), 1u);
  const auto png = platform::decodePng(written.begin()->second);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, size.width);
  EXPECT_EQ(png->height, size.height);
  auto goldish = [](int r, int g, int b) { return r > 200 && g > 160 && b < 110; };
  EXPECT_GT(count(*png, {100, 150, 440, 300}, goldish), 500);

  // The sheet shows that picture, scaled into its card in the middle of the upper half.
  const auto pic = w.engine.system<platform::UiSystem>().locate("ShareSheetPicture");
  ASSERT_TRUE(pic);
  const int px = static_cast<int>(pic->x), py = size.height - static_cast<int>(pic->y);
  EXPECT_GT(count(shown, {px - 80, py - 160, px + 80, py - 80}, goldish), 40);
  // Its three buttons: the green copy button spans most of the width.
  const auto copy = w.engine.system<platform::UiSystem>().locate("ShareSheetCopyButton");
  ASSERT_TRUE(copy);
  const int cy = size.height - static_cast<int>(copy->y);
  EXPECT_GT(count(shown, {80, cy - 20, 460, cy + 20}, green), 8000);
}

// The leaderboard over a menu: ten rows, best first, each a strip with its place on a badge (gold,
// silver, bronze, then plain), readable at a phone's size; and the word when there are none yet.
TEST(ShareScreens, LeadersPanelShowsTenRowsAndAnEmptyBoardSaysSo) {
  if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY; run under scripts/with-display";
  std::string error;
  platform::sdl::WindowConfig config;
  config.hidden = true;
  auto window = sdltest::openTestWindow(config, error);
  ASSERT_TRUE(window) << error;
  auto font = platform::sdl::locateFont(platform::sdl::fontCandidates(), error);
  ASSERT_TRUE(font) << error;
  auto* win = window.get();
  const auto size = win->drawableSize();

  for (bool empty : {true, false}) {
    scenes_test::SocialMenu m;
    auto renderer = platform::gl::Renderer::create(
        m.engine, win->dialect(), *font, [win] { return win->drawableSize(); }, error);
    ASSERT_TRUE(renderer) << error;
    auto& hook = m.engine.system<platform::gl::RenderHook>();
    hook.attach(renderer.get());
    const char* worlds[] = {"FarmWorld", "NigthWorld", "SnowWorld", "CityWorld"};
    if (!empty)
      for (int i = 0; i < 12; ++i)
        social::recordRun(m.engine, 35.5f * static_cast<float>(i * 7 % 12) + 12, 3 * i + 1,
                          worlds[i % 4]);
    ASSERT_TRUE(m.tap("LeadersButton"));
    m.run(2);
    const platform::RgbaImage img = platform::gl::readFramebuffer(size.width, size.height);
    hook.attach(nullptr);
    save(img, empty ? "LeadersEmpty" : "LeadersPanel");

    auto& ui = m.engine.system<platform::UiSystem>();
    auto pixelAt = [&](const char* name) {
      const auto at = ui.locate(name);
      EXPECT_TRUE(at) << name;
      return at ? std::pair<int, int>{static_cast<int>(at->x),
                                      size.height - static_cast<int>(at->y)}
                : std::pair<int, int>{0, 0};
    };
    if (empty) {
      const auto [x, y] = pixelAt("LeadersEmptyTitle");
      auto gold = [](int r, int g, int b) { return r > 200 && g > 160 && b < 110; };
      EXPECT_GT(count(img, {x - 150, y - 20, x + 150, y + 20}, gold), 600);
      continue;
    }
    // Each row is its own strip: the window's row colour between the coins and the world.
    auto row = [](int r, int g, int b) { return r > 55 && r < 100 && g > 50 && g < 85 && b > 120; };
    for (int i = 1; i <= 10; ++i) {
      const std::string name = "LeaderRow" + std::to_string(i);
      const auto [x, y] = pixelAt(name.c_str());
      EXPECT_GT(count(img, {x + 20, y - 6, x + 60, y + 6}, row), 300) << name;
    }
    const auto [bx, by] = pixelAt("LeaderRow1Place");
    auto gold = [](int r, int g, int b) { return r > 200 && g > 160 && b < 110; };
    EXPECT_GT(count(img, {bx - 15, by - 15, bx + 15, by + 15}, gold), 300);
  }
}
