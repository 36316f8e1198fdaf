// The games service's windows drawn in a hidden 540 x 960 window, opened the way a player opens
// them: the best runs' WORLD tab with a board of a hundred (the player's own row marked, RACE on
// every row), the name window with its keys, the achievements window with progress, and the
// toast of an achievement unlocked at a game over. Each is checked for the kit's look: a framed
// window, its ribbon, glossy buttons in their colours, gold where it says so. The pictures are
// kept in the build folder ("screens/online_*.png") for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/headless/headless.h"
#include "platform/services/http.h"
#include "platform/systems/ui.h"
#include "scenes/register.h"
#include "scenes/tap.h"
#include "scenes/ui/scroll.h"
#include "scenes/world_fixture.h"
#include "scenes_window/picture_checks.h"
#include "scenes_window/screen_fixture.h"
#include "social/achievements.h"
#include "social/online.h"
#include "support/basics.h"
#include "support/run_until.h"

using OnlineScreens = screens_test::ScreenTest;
using screens_test::count;
namespace keys = persistence::keys;

namespace {

// Each test takes red, green and blue from 0 to 255 and allows a wide range, because shading and
// gloss vary a button's colour.
bool green(int r, int g, int b) { return g > 150 && r < 150 && b < 130; }
// Gold and orange overlap: a pixel of 230, 180, 60 passes both. A count of one therefore doesn't
// rule out the other.
bool gold(int r, int g, int b) { return r > 200 && g > 160 && b < 120; }
bool orange(int r, int g, int b) { return r > 200 && g > 90 && g < 195 && b < 100; }
bool purple(int r, int g, int b) { return b > 80 && b > r + 30 && g < 110; }
bool red(int r, int g, int b) { return r > 180 && g < 110 && b < 120; }

// The client is configured with this address and the canned answers are registered under it, so
// both must be built from the same constant.
const char* kServer = "http://board.test";

// A hundred runs, the device's own at place 17.
std::string boardAnswer() {
  const char* names[] = {"ALICE", "BOB", "CHIDI", "DANA", "EMRE", "FATIMA", "GUS", "HANA"};
  const char* worlds[] = {"FarmWorld", "NigthWorld", "SnowWorld", "CityWorld"};
  std::string rows;
  // Ranks run from 1, so the remainders start at the second entry: rank 1 is BOB1 and rank 8 is
  // ALICE8. The rank in the name keeps the names distinct.
  for (int i = 1; i <= 100; ++i) {
    const std::string name = i == 17 ? "SPUDSTER" : std::string(names[i % 8]) + std::to_string(i);
    // Scores fall by 150 a place, from 19850 down to 5000, and place 17 gets 20000 - 2550 = 17450.
    // The other runs are numbered 1001 to 1100, so 4242 belongs to the player's row alone. The
    // tests that store a best or answer for the device repeat these two numbers.
    rows += std::string(rows.empty() ? "" : ",") + R"({"rank":)" + std::to_string(i) +
            R"(,"name":")" + name + R"(","score":)" + std::to_string(20000 - i * 150) +
            R"(,"world":")" + worlds[i % 4] + R"(","date":"2027-01-02","run":")" +
            std::to_string(i == 17 ? 4242 : 1000 + i) + R"("})";
  }
  return R"({"leaders":[)" + rows + "]}";
}

// The menu on a stored progress with a fake web service behind it. The engine is declared before
// the runner that refers to it, so it is built first and destroyed last.
struct OnlineMenu {
  platform::Engine engine{{.seed = 1, .logToStderr = false}};
  platform::HeadlessRunner runner{engine, 1.0f / 60.0f, 540, 960};
  // Not owned: the engine's services hold the object, so the pointer is good only while the engine
  // lives.
  platform::FakeHttp* http = nullptr;

  // `before` runs after the default progress is stored, so it can override it, and before the
  // scene loads, so the menu starts from its values. Answers a test registers come after the three
  // frames run here.
  explicit OnlineMenu(const std::function<void(persistence::ProgressStore&)>& before = {}) {
    auto& store = fixtures::installProgress(engine);
    store.setInt(keys::Coins, 12345);
    store.setFloat(keys::HighScore, 432);
    auto h = std::make_unique<platform::FakeHttp>();
    http = h.get();
    engine.services().set<platform::Http>(std::move(h));
    engine.system<social::OnlineClient>().configure(kServer);
    if (before) before(store);
    scenes::registerAll(engine);
    runner.setLocator(platform::locateUiElement);
    engine.scenes().load("menu");
    runner.run(3);
  }
  bool tap(const std::string& name) { return scenes_test::tapNamed(runner, engine, name); }
  // An object that exists but is switched off, itself or through a parent, counts as not shown.
  bool shown(const std::string& name) {
    auto* o = engine.find(name);
    return o && o->activeInHierarchy();
  }
};

// A name kept already: the window does not ask for one at the start.
void named(persistence::ProgressStore& s) { s.setString(keys::PlayerName, "SPUDSTER"); }

}  // namespace

TEST_F(OnlineScreens, WorldTabShowsTheHundredBestWithThePlayersOwnRowAndRaceOnEach) {
  OnlineMenu m([](persistence::ProgressStore& s) {
    named(s);
    s.setString(keys::OnlineDevice, "00112233aabbccdd");
    // Score, then run number, the same pair as place 17 on the board.
    s.setString(keys::OnlineBest, "17450 4242");
  });
  m.http->answer(std::string(kServer) + "/v1/leaders?limit=100", 200, boardAnswer());
  // The device in this query is the one stored above.
  m.http->answer(std::string(kServer) + "/v1/leaders/around?device=00112233aabbccdd", 200,
                 R"({"leaders":[{"rank":17,"name":"SPUDSTER","score":17450,"world":"FarmWorld",)"
                 R"("date":"2027-01-02","run":"4242"}]})");
  // Declared after the menu so that it is destroyed first and detaches while the engine still
  // exists.
  screens_test::Drawing d(screen, m.engine, error);
  ASSERT_TRUE(d) << error;
  ASSERT_TRUE(m.tap("LeadersButton"));
  ASSERT_TRUE(m.tap("LeadersWorldTab"));
  // Waits for the last of the hundred rows, so the scroll below has the whole list to move in.
  ASSERT_TRUE(testing_support::runUntil(
      m.runner, [&] { return m.shown("WorldRow100"); }, 30, "the world board's hundred rows"));
  // Scrolled to the player's own row.
  m.engine.find("WorldList")->getComponent<scenes::ScrollList>()->scrollToRow(16);
  // Row names count from 1 but the scroll index from 0, so 16 brings up WorldRow17. The picture
  // holds only what was last drawn, so frames must pass after the scroll.
  m.runner.run(2);
  const platform::RgbaImage img = d.keep("online_world");
  EXPECT_GT(screens_test::distinctColours(img), 200u);

  const auto [wx, wy] = d.at("LeadersWorldTabFace");
  // The box is 120 x 20, 2400 pixels. The label's letters take part of it, so 900 is enough for
  // the open tab, while the closed one must stay under 100.
  EXPECT_GT(count(img, {wx - 60, wy - 10, wx + 60, wy + 10}, orange), 900) << "the open tab";
  const auto [px, py] = d.at("LeadersPhoneTabFace");
  EXPECT_LT(count(img, {px - 60, py - 10, px + 60, py + 10}, orange), 100) << "the other tab";
  const auto [yx, yy] = d.at("LeadersYouText");
  EXPECT_GT(count(img, {yx - 200, yy - 15, yx + 200, yy + 15}, gold), 300) << "YOU: #17";
  EXPECT_EQ(m.engine.find("LeadersYouTextFace")->getComponent<platform::Text>()->text(),
            "YOU: #17  SPUDSTER");
  // The player's own row in a deep orange, its neighbour in the window's row colour.
  const auto ownRow = [](int r, int g, int b) { return r > 150 && g > 60 && g < 150 && b < 60; };
  const auto [ox, oy] = d.at("WorldRow17");
  // 250 of the 320 pixels in a 40 x 8 box. The colour's green stays below 150, so gold letters
  // don't count towards it.
  EXPECT_GT(count(img, {ox - 20, oy - 4, ox + 20, oy + 4}, ownRow), 250);
  const auto [nx, ny] = d.at("WorldRow16");
  EXPECT_EQ(count(img, {nx - 20, ny - 4, nx + 20, ny + 4}, ownRow), 0);
  for (const char* race : {"WorldRow10RaceFace", "WorldRow16RaceFace", "WorldRow17RaceFace"}) {
    const auto [rx, ry] = d.at(race);
    EXPECT_GT(count(img, {rx - 25, ry - 8, rx + 25, ry + 8}, green), 250) << race;
  }
}

TEST_F(OnlineScreens, TheNameWindowAskedAtTheFirstStartHasItsFieldAndKeys) {
  OnlineMenu m;
  // No name was stored, unlike in the other menu tests here, and the constructor's three frames
  // are enough to bring the window up.
  ASSERT_TRUE(m.shown("NamePanel")) << "asked at the first start with a service";
  screens_test::Drawing d(screen, m.engine, error);
  ASSERT_TRUE(d) << error;
  ASSERT_TRUE(m.tap("NameKeyS"));
  m.runner.run(1);
  const platform::RgbaImage img = d.keep("online_name");
  const auto [ix, iy] = d.at("NamePanelRibbonFace");
  EXPECT_GT(count(img, {ix - 100, iy - 10, ix + 100, iy + 10}, orange), 1000);
  // Only the first character is compared; an empty text would fail here without throwing.
  EXPECT_EQ(m.engine.find("NameTextFace")->getComponent<platform::Text>()->text().substr(0, 1),
            "S");
  const auto [tx, ty] = d.at("NameText");
  // The name is looked for at the left of its field, in a 40 x 40 box that starts 340 pixels left
  // of the element's point.
  EXPECT_GT(count(img, {tx - 340, ty - 20, tx - 300, ty + 20}, gold), 200) << "the name";
  for (const char* key : {"NameKeyQFace", "NameKey1Face", "NameKeyDotFace"}) {
    const auto [kx, ky] = d.at(key);
    EXPECT_GT(count(img, {kx - 12, ky - 12, kx + 12, ky + 12}, purple), 150) << key;
  }
  const auto [okx, oky] = d.at("NameOkButtonFace");
  EXPECT_GT(count(img, {okx - 40, oky - 10, okx + 40, oky + 10}, green), 900);
  const auto [dx, dy] = d.at("NameEraseButtonFace");
  EXPECT_GT(count(img, {dx - 40, dy - 10, dx + 40, dy + 10}, red), 900);
}

TEST_F(OnlineScreens, AchievementsWindowShowsProgressAndTicks) {
  OnlineMenu m([](persistence::ProgressStore& s) {
    named(s);
    s.setInt(keys::BestRunCoins, 650);
    // Stored as already unlocked, which is what the tick on the first award is checked against.
    s.setString(keys::Achievements, "treasure_chest");
    s.setInt("Kirpas", 40);
  });
  screens_test::Drawing d(screen, m.engine, error);
  ASSERT_TRUE(d) << error;
  ASSERT_TRUE(m.tap("AwardsButton"));
  m.runner.run(2);
  const platform::RgbaImage img = d.keep("online_awards");
  const auto [rx, ry] = d.at("AwardsPanelRibbonFace");
  EXPECT_GT(count(img, {rx - 100, ry - 10, rx + 100, ry + 10}, orange), 1000);
  EXPECT_TRUE(m.shown("Award1Done"));
  EXPECT_FALSE(m.shown("Award3Done"));
  // 40 of 85 pickaxes: the bar's left part gold, its right part not.
  const auto [bx, by] = d.at("Award3Bar");
  // 40 / 85 is about 0.47, so the gold ends a little short of halfway. The two samples keep clear
  // of that edge, where a pixel's difference in layout would change the count.
  EXPECT_GT(count(img, {bx - 60, by - 4, bx - 30, by + 4}, gold), 150);
  EXPECT_LT(count(img, {bx + 40, by - 4, bx + 65, by + 4}, gold), 30);
}

TEST_F(OnlineScreens, AGameOverThatUnlocksShowsTheToastOverTheGameOver) {
  scenes_test::WorldRun w("FarmWorld");
  // A best just below the 520 coins this run will end with, so the game over brings a new best.
  persistence::progress(w.engine).setInt(keys::BestRunCoins, 499);
  screens_test::Drawing d(screen, w.engine, error);
  ASSERT_TRUE(d) << error;
  w.run(60);
  w.rs().coin = 520;
  // The death is set by hand along with the coins, so the test doesn't depend on how the run is
  // played.
  w.rs().iDie = true;
  ASSERT_TRUE(testing_support::runUntil(
      w.runner,
      [&] {
        // The banner may be found while still switched off, so being active is checked too.
        auto* b = w.engine.find("AwardToastBanner");
        return b && b->activeInHierarchy();
      },
      60, "the achievement's toast"));
  // The wait ends on the first frame the banner is active; the picture is taken 20 frames later.
  w.run(20);
  const platform::RgbaImage img = d.keep("online_toast");
  const auto [hx, hy] = d.at("AwardToastHead");
  EXPECT_GT(count(img, {hx - 120, hy - 8, hx + 120, hy + 8}, gold), 300);
  const auto [ix, iy] = d.at("AwardToastInner");
  EXPECT_GT(count(img, {ix - 120, iy - 30, ix + 120, iy + 30}, purple), 4000);
  EXPECT_EQ(w.engine.find("AwardToastTitleFace")->getComponent<platform::Text>()->text(),
            "TREASURE CHEST");
}
