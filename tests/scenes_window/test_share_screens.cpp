// Sharing and the leaderboard drawn in a hidden window at a phone's 540 x 960: the game-over panel
// with its share button, the share sheet showing the picture the game captured of that very frame
// (from the game over and from the menu), and the leaderboard with ten runs and with none. The
// pictures are kept in the build folder ("screens/") for a person to look at.
#include <gtest/gtest.h>

#include "platform/gl/gl_capture.h"
#include "platform/services/capture.h"
#include "platform/services/files.h"
#include "scenes/menu/leaders_panel.h"
#include "scenes/menu/social_menu_fixture.h"
#include "scenes/share_sheet.h"
#include "scenes/world_fixture.h"
#include "scenes_window/picture_checks.h"
#include "scenes_window/screen_fixture.h"
#include "social/local_leaderboard.h"
#include "support/run_until.h"

using ShareScreens = screens_test::ScreenTest;
using screens_test::count;

namespace {

bool green(int r, int g, int b) { return g > 150 && r < 150 && b < 120; }
bool gold(int r, int g, int b) { return r > 200 && g > 160 && b < 110; }

// Draws an engine's frames into the screen's window while it lives; the engine's captures read
// what was drawn.
struct CapturedDrawing : screens_test::Drawing {
  CapturedDrawing(const screens_test::Screen& screen, platform::Engine& e, std::string& error)
      : screens_test::Drawing(screen, e, error) {
    auto* win = screen.window.get();
    e.services().set<platform::ScreenCapture>(
        std::make_unique<platform::gl::GlCapture>([win] { return win->drawableSize(); }));
  }
};

// The sheet as drawn: the captured picture in its card, with `title` gold in its upper part, and
// the green copy button across most of the width.
void expectSheet(const screens_test::Drawing& d, const platform::RgbaImage& shown,
                 platform::MemoryFiles& files) {
  ASSERT_EQ(files.files().size(), 1u);
  const auto png = platform::decodePng(files.files().begin()->second);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, d.size().width);
  EXPECT_EQ(png->height, d.size().height);
  const auto [px, py] = d.at("ShareSheetPicture");
  EXPECT_GT(screens_test::distinctColours(shown), 200u);
  EXPECT_GT(count(shown, {px - 80, py - 160, px + 80, py - 80}, gold), 40);
  const auto [cx, cy] = d.at("ShareSheetCopyButton");
  EXPECT_GT(count(shown, {cx - 190, cy - 20, cx + 190, cy + 20}, green), 8000);
}

}  // namespace

TEST_F(ShareScreens, GameOverShareShowsTheSheetWithTheCapturedPicture) {
  scenes_test::WorldRun w("FarmWorld");
  auto& files = static_cast<platform::MemoryFiles&>(
      w.engine.services().set<platform::Files>(std::make_unique<platform::MemoryFiles>()));
  w.engine.services().set<platform::Phone>(std::make_unique<platform::FakePhone>());
  CapturedDrawing d(screen, w.engine, error);
  ASSERT_TRUE(d) << error;

  // --- Game over, with the share button on the window's corner
  w.run(90);
  w.rs().iDie = true;
  w.run(30);
  const platform::RgbaImage over = d.keep("GameOverShare");
  // Green and finger-sized: at least 60 pixels across on the phone's screen.
  const auto [bx, by] = d.at("GameOverShareButton");
  EXPECT_GT(count(over, {bx - 30, by - 30, bx + 30, by + 30}, green), 1200);
  // The game-over window's red ribbon across its top, and the world around the window.
  const auto [rx, ry] = d.at("GameOverRibbon");
  EXPECT_GT(count(over, {rx - 120, ry - 20, rx + 120, ry + 20},
                  [](int r, int g, int b) { return r > 190 && g < 110 && b < 120; }),
            4000);
  EXPECT_GT(screens_test::distinctColours(over), 200u) << "the world drawn behind the shade";

  // --- The sheet
  w.engine.find("GameOverShareButton")->getComponent<platform::Button>()->click();
  auto* sheet = w.engine.find("HUD")->getComponent<scenes::ShareSheet>();
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return sheet->panel->activeSelf(); }, 60, "the share sheet to open"));
  w.run(2);
  expectSheet(d, d.keep("ShareSheet"), files);
}

TEST_F(ShareScreens, TheMenusShareShowsThePictureOfTheMenu) {
  scenes_test::SocialMenu m("menu");
  auto& files = static_cast<platform::MemoryFiles&>(
      m.engine.services().set<platform::Files>(std::make_unique<platform::MemoryFiles>()));
  CapturedDrawing d(screen, m.engine, error);
  ASSERT_TRUE(d) << error;
  m.run(2);
  ASSERT_TRUE(m.tap("ShareButton"));
  ASSERT_TRUE(testing_support::runUntil(
      m.runner, [&] { return m.shown("ShareSheetCloseButton"); }, 60, "the share sheet"));
  m.run(2);
  // The menu's gold title is in the picture, as it is in the upper part of the card.
  expectSheet(d, d.keep("MenuShareSheet"), files);
}

// Ten rows, best first, each a strip with its place on a badge (gold, silver, bronze, then
// plain); and the word when there are none yet.
TEST_F(ShareScreens, LeadersPanelShowsTenRowsAndAnEmptyBoardSaysSo) {
  for (bool empty : {true, false}) {
    scenes_test::SocialMenu m;
    CapturedDrawing d(screen, m.engine, error);
    ASSERT_TRUE(d) << error;
    const char* worlds[] = {"FarmWorld", "NigthWorld", "SnowWorld", "CityWorld"};
    if (!empty)
      for (int i = 0; i < 12; ++i)
        social::recordRun(m.engine, 35.5f * static_cast<float>(i * 7 % 12) + 12, 3 * i + 1,
                          worlds[i % 4]);
    ASSERT_TRUE(m.tap("LeadersButton"));
    m.run(2);
    const platform::RgbaImage img = d.keep(empty ? "LeadersEmpty" : "LeadersPanel");
    if (empty) {
      const auto [x, y] = d.at("LeadersEmptyTitle");
      EXPECT_GT(count(img, {x - 150, y - 20, x + 150, y + 20}, gold), 600);
      continue;
    }
    // Each row is its own strip: the window's row colour between the coins and the world.
    auto row = [](int r, int g, int b) { return r > 55 && r < 100 && g > 50 && g < 85 && b > 120; };
    for (int i = 1; i <= 10; ++i) {
      const std::string name = "LeaderRow" + std::to_string(i);
      const auto [x, y] = d.at(name);
      EXPECT_GT(count(img, {x + 20, y - 6, x + 60, y + 6}, row), 300) << name;
    }
    const auto [bx, by] = d.at("LeaderRow1Place");
    EXPECT_GT(count(img, {bx - 15, by - 15, bx + 15, by + 15}, gold), 300);
  }
}
