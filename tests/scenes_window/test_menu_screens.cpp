// The logo and each panel of the menu drawn in a hidden 540 x 960 window, opened the way a
// player opens it, and the picture checked for its structure: every named button drawn where
// the interface places it, in its colour; the windows framed over a dimmed menu; the level bar
// filled to the stored level; the runner standing in the middle, with no coin in front of it on
// any seed, and turned on the shop's stand by a mouse drag; a modest number of draw calls.
// The pictures are kept in the build folder ("screens/menu_*.png") for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "persistence/keys.h"
#include "persistence/progress.h"
#include "persistence/progress_store.h"
#include "platform/headless/headless.h"
#include "platform/sdl/event_bridge.h"
#include "platform/services/capture.h"
#include "platform/services/prefs.h"
#include "platform/systems/ui.h"
#include "scenes/register.h"
#include "scenes_window/picture_checks.h"
#include "scenes_window/screen_fixture.h"
#include "support/basics.h"

namespace {

namespace keys = persistence::keys;
using Pixel = std::function<bool(int r, int g, int b)>;

const Pixel kGreen = [](int r, int g, int b) { return g > 150 && r < 150 && b < 130; };
const Pixel kOrange = [](int r, int g, int b) { return r > 200 && g > 90 && g < 195 && b < 100; };
const Pixel kPurple = [](int r, int g, int b) { return b > 80 && b > r + 30 && g < 110; };
const Pixel kBlue = [](int r, int g, int b) { return b > 170 && r < 120 && g > 100; };
const Pixel kRed = [](int r, int g, int b) { return r > 180 && g < 110 && b < 120; };
const Pixel kGrey = [](int r, int g, int b) {
  return r > 100 && r < 190 && std::abs(r - g) < 20 && std::abs(g - b) < 30;
};
const Pixel kGold = [](int r, int g, int b) { return r > 200 && g > 160 && b < 120; };
const Pixel kWhite = [](int r, int g, int b) { return r > 225 && g > 225 && b > 225; };

struct Menu {
  platform::Engine engine{{.seed = 1, .logToStderr = false}};
  platform::HeadlessRunner runner{engine, 1.0f / 60.0f, 540, 960};
  // Attached only for the frame it draws.
  std::optional<screens_test::Drawing> drawing;
  platform::RgbaImage picture;

  // `setup` changes the stored progress before the scene starts.
  Menu(const screens_test::Screen& screen, const std::string& scene, std::uint64_t seed = 1,
       const std::function<void(persistence::ProgressStore&)>& setup = {}) {
    engine.random().reseed(seed);
    auto& store = fixtures::installProgress(engine);
    store.setInt(keys::Coins, 12345);
    store.setInt(keys::MagnetLevel, 2);
    store.setFloat(keys::HighScore, 432);
    if (setup) setup(store);
    scenes::registerAll(engine);
    runner.setLocator(platform::locateUiElement);
    engine.scenes().load(scene);
    std::string error;
    drawing.emplace(screen, engine, error, false);
    EXPECT_TRUE(*drawing) << error;
    runner.run(3);
  }
  void tap(const std::string& name) {
    auto at = platform::locateUiElement(engine, name);
    ASSERT_TRUE(at) << name;
    runner.setBeforeFrame([p = *at](platform::Engine& e, std::uint64_t) {
      e.input().pressPointer(p);
      e.input().releasePointer(p);
    });
    runner.step();
    runner.setBeforeFrame(nullptr);
  }
  // Draws one frame and reads it back.
  int draw() {
    drawing->attach();
    runner.step();
    picture = drawing->read();
    drawing->detach();
    return static_cast<int>(drawing->renderer().lastFrame().drawCalls);
  }
  // The share of an element's rectangle on screen that is drawn in this colour.
  float share(const std::string& name, const Pixel& pixel, float from = 0, float to = 1) {
    const platform::GameObject* o = engine.find(name);
    EXPECT_TRUE(o) << name << " is not shown";
    if (!o) return 0;
    const platform::Rect r = o->getComponent<platform::UiRect>()->screenRect();
    const int x0 = static_cast<int>(r.x + r.width * from),
              x1 = static_cast<int>(r.x + r.width * to);
    const int y0 = 960 - static_cast<int>(r.y + r.height), y1 = 960 - static_cast<int>(r.y);
    int n = 0, all = 0;
    for (int y = std::max(0, y0); y < std::min(960, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(540, x1); ++x) {
        auto p = picture.at(x, y);
        n += pixel(p[0], p[1], p[2]) ? 1 : 0;
        ++all;
      }
    return all ? static_cast<float>(n) / static_cast<float>(all) : 0;
  }
  void save(const std::string& name) const { screens_test::keep(picture, "menu_" + name); }
  // One frame with the key pressed in it.
  void key(platform::Key k) {
    runner.setBeforeFrame([k](platform::Engine& e, std::uint64_t) { e.input().keyDown(k); });
    runner.step();
    runner.setBeforeFrame([k](platform::Engine& e, std::uint64_t) { e.input().keyUp(k); });
    runner.step();
    runner.setBeforeFrame(nullptr);
  }
  // The element's rectangle in the picture, rows from the top.
  screens_test::Region region(const std::string& name) {
    const platform::GameObject* o = engine.find(name);
    EXPECT_TRUE(o) << name << " is not shown";
    if (!o) return {0, 0, 0, 0};
    const platform::Rect r = o->getComponent<platform::UiRect>()->screenRect();
    return {static_cast<int>(r.x), 960 - static_cast<int>(r.y + r.height),
            static_cast<int>(r.x + r.width), 960 - static_cast<int>(r.y)};
  }
  std::string text(const std::string& name) {
    const platform::GameObject* o = engine.find(name);
    const auto* t = o ? o->getComponent<platform::Text>() : nullptr;
    return t ? t->text() : "(no label " + name + ")";
  }
};

struct Expect {
  const char* element;
  const Pixel* colour;
  float atLeast;
};

struct Panel {
  const char* name;
  std::vector<const char*> taps;  // how a player gets there from the menu
  std::vector<Expect> drawn;
  bool backKey = false;  // or with the back key
  float seconds = 0;     // or by waiting (the daily gift pops up at second 3)
};

}  // namespace

using MenuScreens = screens_test::ScreenTest;

TEST_F(MenuScreens, EachPanelIsDrawnWithItsButtonsInTheirColours) {
  const Panel panels[] = {
      {"main",
       {},
       {{"PlayButtonFace", &kGreen, 0.5f},
        {"StoreButtonFace", &kOrange, 0.4f},
        {"ShopButtonFace", &kPurple, 0.4f},
        {"AchievementsButtonFace", &kBlue, 0.4f},
        {"SettingsButtonFace", &kGrey, 0.4f},
        {"ShareButtonFace", &kGreen, 0.4f},
        {"RateButtonFace", &kRed, 0.3f},
        {"TourButtonFace", &kOrange, 0.4f},
        {"CoinsPillText", &kGold, 0.05f},
        {"Title", &kGold, 0.15f}}},
      {"store",
       {"StoreButton"},
       {{"StoreWindowInner", &kPurple, 0.3f},
        {"StoreWindowRibbon", &kOrange, 0.4f},
        {"StoreCloseButtonFace", &kRed, 0.4f},
        {"MagnetUpButtonFace", &kGreen, 0.4f},
        {"ShousUpButtonFace", &kGreen, 0.4f},
        {"KoverUpButtonFace", &kGreen, 0.4f},
        {"DoubleUpButtonFace", &kGreen, 0.4f},
        {"LifesBuyButtonFace", &kGreen, 0.4f},
        {"CoinsPillText", &kGold, 0.05f}}},
      {"settings",
       {"SettingsButton"},
       {{"SettingsPageInner", &kPurple, 0.3f},
        {"SoundOnButtonFace", &kGreen, 0.4f},
        {"SoundOffButtonFace", &kGrey, 0.4f},
        {"MusicButtonFace", &kBlue, 0.4f},
        {"SoundToggleButtonFace", &kBlue, 0.4f},
        {"StoryButtonFace", &kPurple, 0.4f},
        {"SettingsCloseButtonFace", &kRed, 0.4f}}},
      {"quit",
       {},
       {{"QuitPanelInner", &kPurple, 0.3f},
        {"QuitYesButtonFace", &kRed, 0.4f},
        {"QuitNoButtonFace", &kGreen, 0.4f},
        {"QuitQuestion", &kWhite, 0.04f}},
       true},
      {"runners",
       {"ShopButton"},
       {{"ShopCardInner", &kPurple, 0.3f},
        {"ShopTitleRibbon", &kOrange, 0.4f},
        {"ShopPrevButtonFace", &kGrey, 0.4f},  // the first of the list: nothing before it
        {"ShopNextButtonFace", &kBlue, 0.4f},
        {"ShopSelectButtonFace", &kOrange, 0.4f},
        {"ShopCloseButtonFace", &kRed, 0.4f}}},
      {"missions",
       {"AchievementsButton"},
       {{"AchievementsPanelInner", &kPurple, 0.3f},
        {"Mission2Progress", &kGold, 0.05f},
        {"AchievementsCloseButtonFace", &kRed, 0.4f}}},
      {"gift",
       {},
       {{"GiftCardInner", &kPurple, 0.3f},
        {"GiftRibbon", &kOrange, 0.4f},
        {"GiftDay1", &kOrange, 0.4f},
        {"GiftText", &kGold, 0.05f}},
       false,
       3.5f},
      {"loading",
       {"PlayButton"},
       {{"LoadingCardInner", &kPurple, 0.3f}, {"LoadingText", &kGold, 0.05f}}},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.name);
    Menu m(screen, "menu");
    for (const char* t : p.taps) m.tap(t);
    if (p.backKey) {
      m.runner.setBeforeFrame(
          [](platform::Engine& e, std::uint64_t) { e.input().keyDown(platform::Key::Escape); });
      m.runner.step();
      m.runner.setBeforeFrame(
          [](platform::Engine& e, std::uint64_t) { e.input().keyUp(platform::Key::Escape); });
      m.runner.step();
      m.runner.setBeforeFrame(nullptr);
    }
    m.runner.run(static_cast<std::uint64_t>(p.seconds * 60));
    const int drawCalls = m.draw();
    m.save(p.name);
    ASSERT_EQ(m.picture.width, 540);
    ASSERT_EQ(m.picture.height, 960);
    EXPECT_GT(screens_test::distinctColours(m.picture), 200u);
    for (const Expect& e : p.drawn)
      EXPECT_GE(m.share(e.element, *e.colour), e.atLeast) << e.element;
    EXPECT_GT(drawCalls, 10);
    EXPECT_LT(drawCalls, 160);
    if (std::string(p.name) == "main") {
      // The runner's red shirt in the middle, with the track around it.
      EXPECT_GT(m.share(
                    "MainPanel", [](int r, int g, int b) { return r > 150 && g < 100 && b < 100; },
                    0.4f, 0.6f),
                0.03f);
    }
    if (std::string(p.name) == "store") {
      // Level 2 of 5: the magnet bar's first two fifths filled, the last two not.
      EXPECT_GT(m.share("MagnetRowBarFill", kGold, 0.02f, 0.36f), 0.6f);
      EXPECT_LT(m.share("MagnetRowBarFill", kGold, 0.62f, 0.98f), 0.05f);
      // Behind the shade the menu is dimmed: the tour button below the window is no longer bright.
      EXPECT_LT(m.share("TourButtonFace", kOrange), 0.1f);
    }
    if (std::string(p.name) == "loading") {
      EXPECT_GT(m.share("LoadingBarFill", kGreen, 0, 0.2f), 0.5f) << "the bar has moved";
    }
  }

  Menu logo(screen, "Logo");
  logo.draw();
  logo.save("logo");
  EXPECT_GT(
      logo.share("LogoScreen", [](int r, int g, int b) { return r > 220 && g > 160 && b < 110; }),
      0.7f);
  EXPECT_GT(logo.share("LogoTitle", kWhite), 0.1f);
}

// The camera stands a few steps in front of the runner: nothing of the backdrop track may come
// between them, whatever the seed draws, in the menu or behind the shop's stand.
TEST_F(MenuScreens, NoCoinStandsBetweenTheCameraAndTheRunnerOnAnySeed) {
  // A coin's deep gold; the track's sand and the runner's belt are paler.
  const Pixel coinGold = [](int r, int g, int b) { return r > 200 && g > 140 && b < 70; };
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (const char* panel : {"main", "runners"}) {
      Menu m(screen, "menu", seed);
      if (std::string(panel) == "runners") m.tap("ShopButton");
      m.draw();
      m.save(std::string(panel) + "_seed" + std::to_string(seed));
      // From the runner's belt to its feet: a coin in front of it covers some 10000 pixels of
      // this, the shop's gold stand under its feet some 1300.
      const int gold = screens_test::count(m.picture, {190, 580, 350, 715}, coinGold);
      EXPECT_LT(gold, 3000) << panel;
    }
  }
}

// A desktop mouse, through the window's own event path (the pointer, no touch), turns the runner
// on the shop's stand: dragged to the left for half a second it shows its side.
TEST_F(MenuScreens, AMouseDragTurnsTheRunnerOnTheShopsStand) {
  Menu m(screen, "menu");
  m.tap("ShopButton");
  m.draw();
  m.save("runners_front");
  const platform::RgbaImage front = m.picture;
  const platform::GameObject* runner = m.engine.find("MenuRunner");
  ASSERT_TRUE(runner);
  const platform::Quat facing = runner->transform().rotation();

  platform::sdl::EventBridge bridge;
  bridge.setSizes({540, 960}, {540, 960}, m.engine.input());
  std::vector<SDL_Event> next;  // what the window hands over in the coming frame
  m.runner.setBeforeFrame([&](platform::Engine& e, std::uint64_t) {
    platform::sdl::EventOutcome outcome;
    for (const SDL_Event& ev : next) bridge.handle(ev, e.input(), outcome);
    next.clear();
  });
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 300;
  down.button.y = 560;
  next = {down};
  m.runner.step();
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 240;
  move.motion.y = 560;
  move.motion.state = SDL_BUTTON_LMASK;
  next = {move};
  m.runner.run(29);  // 3 degrees a frame from the frame after the movement: 84 degrees
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  up.button.x = 240;
  next = {up};
  m.runner.step();
  m.runner.setBeforeFrame(nullptr);
  const float turned =
      glm::degrees(glm::angle(glm::inverse(facing) * runner->transform().rotation()));
  EXPECT_NEAR(turned, 87, 0.5f) << "29 frames of turning and the frame the button lets go";
  m.draw();
  m.save("runners_turned");
  // Side on, the runner's red shirt is a narrow strip.
  const auto shirt = [](int r, int g, int b) { return r > 150 && g < 100 && b < 100; };
  const screens_test::Region body{170, 450, 370, 600};
  const int before = screens_test::count(front, body, shirt);
  const int after = screens_test::count(m.picture, body, shirt);
  EXPECT_LT(after, before * 2 / 3) << before << " red pixels facing the camera, " << after;
}

// The store shows what a press will do: buttons the coins cover in green with their coin, the
// ones they do not greyed, a full track "Full!" on a plain face with no coin; a refused press
// names what is missing, and a purchase fills the bar as it grows.
TEST_F(MenuScreens, TheStoreShowsWhatAPressWillDo) {
  // 900 and the first day's gift of 300, paid as the menu opens.
  Menu m(screen, "menu", 1, [](persistence::ProgressStore& st) {
    st.setInt(keys::Coins, 900);
    st.setInt(keys::MagnetLevel, 5);
    st.setInt(keys::BootsLevel, 1);
  });
  m.tap("StoreButton");
  m.draw();
  m.save("store_states");
  const Pixel kFullFace = [](int r, int g, int b) {
    return b > r + 40 && b > g + 40 && r > 80 && g < 160;
  };
  EXPECT_GE(m.share("MagnetUpButtonFace", kFullFace), 0.4f) << "full: a plain face";
  EXPECT_LT(m.share("MagnetUpButtonFace", kGreen), 0.05f) << "full: not green";
  EXPECT_EQ(m.engine.find("MagnetUpButtonIcon"), nullptr) << "full: no coin";
  EXPECT_EQ(m.text("MagnetUpButtonTextFace"), "Full!");
  EXPECT_GE(m.share("ShousUpButtonFace", kGrey), 0.4f) << "3000 for 1200 coins: greyed";
  EXPECT_GE(m.share("LifesBuyButtonFace", kGrey), 0.4f) << "1500 for 1200 coins: greyed";
  EXPECT_GE(m.share("KoverUpButtonFace", kGreen), 0.4f) << "1000 for 1200 coins: to be had";
  EXPECT_GT(m.share("KoverUpButtonIcon", kGold), 0.3f);

  m.tap("ShousUpButton");
  m.draw();
  m.save("store_refused");
  EXPECT_EQ(m.text("ShousUpButtonNoteTextFace"), "NEED 1800 MORE");
  EXPECT_GE(m.share("ShousUpButtonNote", kRed), 0.4f);

  // A purchase: the bar grows to its step over some frames, not at once.
  m.tap("KoverUpButton");
  m.draw();
  const float early = m.share("CarpetRowBarFill", kGold, 0.02f, 0.19f);
  m.runner.run(30);
  m.draw();
  m.save("store_bought");
  EXPECT_LT(early, 0.5f) << "the first fifth is still filling";
  EXPECT_GT(m.share("CarpetRowBarFill", kGold, 0.02f, 0.19f), 0.6f);
  EXPECT_LT(m.share("CarpetRowBarFill", kGold, 0.25f, 0.98f), 0.05f);
  EXPECT_GE(m.share("KoverUpButtonFace", kGrey), 0.4f) << "200 coins left: the next level greyed";
}

// The focus a key brings up stands round PLAY in gold between dark edges: it reads on the pale
// road behind the button's lower edge as on the green button.
TEST_F(MenuScreens, TheKeysFocusRingReadsOverThePaleRoad) {
  Menu m(screen, "menu");
  m.key(platform::Key::Tab);
  m.draw();
  m.save("focus_play");
  const screens_test::Region b = m.region("PlayButton");
  // The band below the button, over the road: dark and gold both in it.
  const screens_test::Region under{b.x0 + 20, b.y1 + 1, b.x1 - 20, b.y1 + 12};
  const auto dark = [](int r, int g, int b) { return r < 80 && g < 70 && b < 90; };
  const int width = under.x1 - under.x0;
  EXPECT_GT(screens_test::count(m.picture, under, dark), width * 2) << "dark edges";
  EXPECT_GT(screens_test::count(m.picture, under, kGold), width * 2) << "the gold between them";
}

// Big totals fit their pills: a coin total of 2147483647 shows "2.1B", a best of twenty digits
// shortens too, and the store's potato count beside "YOU HAVE" no longer runs under its button;
// what is stored stays exact.
TEST_F(MenuScreens, BigNumbersShowShortInsideTheirLabels) {
  Menu m(screen, "menu", 1, [](persistence::ProgressStore& st) {
    st.setInt(keys::Coins, 2147483647);
    st.setInt(keys::Potatos, 2147483647);
    st.setFloat(keys::HighScore, 1.2345678e18f);
  });
  m.draw();
  m.save("big_numbers");
  EXPECT_EQ(m.text("CoinsPillTextFace"), "2.1B");
  EXPECT_EQ(m.text("BestPillTextFace"), "12.3Qi");
  EXPECT_EQ(persistence::progress(m.engine).getInt(keys::Coins), 2147483647);
  // No gold of the numbers outside their pills.
  for (const char* pill : {"CoinsPill", "BestPill"}) {
    const screens_test::Region r = m.region(pill);
    EXPECT_EQ(
        screens_test::count(m.picture, {r.x1 + 1, r.y0, std::min(540, r.x1 + 40), r.y1}, kGold), 0)
        << pill;
  }
  m.tap("StoreButton");
  m.draw();
  m.save("big_numbers_store");
  EXPECT_EQ(m.text("PotatoOwnedFace"), "2.1B");
  const screens_test::Region button = m.region("LifesBuyButton");
  const screens_test::Region owned = m.region("PotatoOwned");
  EXPECT_EQ(
      screens_test::count(m.picture, {owned.x0, owned.y0, button.x0 - 4, owned.y1}, kGold) > 0,
      true);
}

// Missions reached since the last visit are paid as the menu opens, and a banner says so.
TEST_F(MenuScreens, AMissionPaidAsTheMenuOpensIsToldOnABanner) {
  Menu m(screen, "menu", 1, [](persistence::ProgressStore& st) {
    st.setInt("Pigs", 37);
    st.setInt("pg", 0);
  });
  m.draw();
  m.save("mission_notice");
  EXPECT_EQ(m.text("MissionNoticeTextFace"), "Pig collection complete: +20K");
  EXPECT_GT(m.share("MissionNoticeText", kGold, 0.1f, 0.9f), 0.05f);
  EXPECT_EQ(persistence::progress(m.engine).getInt(keys::Coins), 12345 + 300 + 20000)
      << "with the first day's gift";
  // Some seconds on, it has gone.
  m.runner.run(200);
  EXPECT_EQ(m.engine.find("MissionNotice"), nullptr);
}

// On a 19.5 : 9 phone the menu's runner stands over the PLAY button as on 16 : 9, feet clear of
// it: the panel is centred on the taller screen, and the view behind it keeps its middle.
TEST_F(MenuScreens, OnATallPhoneTheRunnerStandsOverPlayAsOn16By9) {
  struct Shape {
    const char* name;
    platform::gl::WindowSize size;
  };
  float reference = 0;
  for (const Shape& shape : {Shape{"16x9", {540, 960}}, Shape{"19.5x9", {390, 844}}}) {
    SCOPED_TRACE(shape.name);
    screens_test::Screen tall;
    ASSERT_TRUE(screens_test::openScreen(tall, error, shape.size)) << error;
    Menu m(tall, "menu");
    m.engine.input().setScreenSize(shape.size.width, shape.size.height);
    m.runner.run(2);
    m.draw();
    screens_test::keep(m.picture, std::string("menu_main_") + shape.name);
    const platform::Rect play =
        m.engine.find("PlayButton")->getComponent<platform::UiRect>()->screenRect();
    const int playTop = shape.size.height - static_cast<int>(play.y + play.height);
    // The lowest row of the runner's blue trousers above the button.
    int lowest = -1;
    for (int y = shape.size.height / 3; y < playTop; ++y)
      for (int x = shape.size.width * 2 / 5; x < shape.size.width * 3 / 5; ++x) {
        auto p = m.picture.at(x, y);
        if (p[2] > 150 && p[0] < 90 && p[1] < 120) lowest = std::max(lowest, y);
      }
    ASSERT_GE(lowest, 0);
    const float gap = static_cast<float>(playTop - lowest) / static_cast<float>(shape.size.width);
    if (reference == 0) reference = gap;
    EXPECT_NEAR(gap, reference, 0.03f) << "the trousers' hem over the button, in widths";
    EXPECT_GT(gap, 0.03f);
  }
}
