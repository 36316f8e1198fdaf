// The whole desktop path on the showcase: a session opens a hidden window, runs the scene for a
// second of fixed frames and the capture service reads what was drawn. The picture is checked
// by its structure (sky above, track below, the label where it belongs), not pixel by pixel,
// and written out (test-output/ in the build folder) for eyes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/desktop_session.h"
#include "platform/services/capture.h"
#include "platform/systems/showcase.h"
#include "platform/systems/ui.h"
#include "support/gl/gl_fixture.h"

namespace {

using platform::RgbaImage;
using platform::sdl::DesktopSession;
namespace showcase = platform::showcase;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kDt = 1.0f / 60.0f;

std::array<int, 3> bytes(const platform::Color& c) {
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b)};
}

void save(const RgbaImage& image, const std::string& name) {
  const char* dir = std::getenv("SPUDRUN_BINARY_DIR");
  std::filesystem::path out = dir ? std::filesystem::path(dir) / "test-output"
                                  : std::filesystem::path(::testing::TempDir());
  std::filesystem::create_directories(out);
  auto png = platform::encodePng(image);
  std::ofstream(out / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

class ShowcaseRender : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY; run under scripts/with-display";
    platform::sdl::DesktopConfig config;
    config.window.size = {kWidth, kHeight};
    config.window.hidden = true;
    config.window.vSyncCount = 0;
    config.scene = std::string(platform::kShowcaseScene);
    config.logToStderr = false;
    platform::sdl::DesktopError error;
    session_ = DesktopSession::open(config, nullptr, error);
    ASSERT_TRUE(session_) << error.message;
    sdltest::pinLoadedLibraries();
  }

  // Frames up to the last one, which is drawn and read but not yet shown.
  RgbaImage run(int frames) {
    for (int i = 0; i + 1 < frames; ++i) {
      session_->pumpEvents();
      session_->step(kDt);
      session_->present();
    }
    session_->pumpEvents();
    session_->step(kDt);
    RgbaImage image = engine().services().find<platform::ScreenCapture>()->readScreen();
    session_->present();
    return image;
  }

  platform::Engine& engine() { return session_->engine(); }

  // The element's rectangle in picture rows (top down) and columns.
  struct Box {
    int x0, y0, x1, y1;
  };
  Box boxOf(std::string_view name) {
    auto& ui = engine().system<platform::UiSystem>();
    for (auto* e : ui.elements()) {
      if (e->gameObject().name() != name) continue;
      platform::Rect r = e->screenRect();
      return {static_cast<int>(r.x), kHeight - static_cast<int>(r.y + r.height),
              static_cast<int>(r.x + r.width), kHeight - static_cast<int>(r.y)};
    }
    ADD_FAILURE() << "no element " << name;
    return {0, 0, 0, 0};
  }

  std::unique_ptr<DesktopSession> session_;
};

bool white(std::array<std::uint8_t, 4> p) { return p[0] >= 240 && p[1] >= 240 && p[2] >= 240; }

TEST_F(ShowcaseRender, SkyAboveTrackBelowLabelInItsPlace) {
  RgbaImage image = run(60);
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  save(image, "showcase.png");

  // Not blank: a drawn scene has many colours.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < kHeight; y += 7)
    for (int x = 0; x < kWidth; x += 7) {
      auto p = image.at(x, y);
      colours.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
    }
  EXPECT_GT(colours.size(), 40u);

  // The top rows are sky: between its horizon and zenith colours, channel by channel.
  const auto top = bytes(showcase::kSkyTop), horizon = bytes(showcase::kSkyHorizon);
  for (int x : {10, kWidth / 2, kWidth / 4}) {
    auto p = image.at(x, 3);
    for (int c = 0; c < 3; ++c) {
      EXPECT_GE(p[c] + 6, std::min(top[c], horizon[c]))
          << "x " << x << ": " << sdltest::describe(p);
      EXPECT_LE(p[c], std::max(top[c], horizon[c]) + 6)
          << "x " << x << ": " << sdltest::describe(p);
    }
    EXPECT_GT(p[2], p[0] + 30) << "the sky is blue: " << sdltest::describe(p);
  }

  // Lower middle: the track floor, lit from above by the default light (no fog this near).
  platform::RenderSettings light;
  const glm::vec3 toLight = -glm::normalize(light.lightDirection);
  const float diffuse = std::max(toLight.y, 0.0f);
  const platform::Color t = showcase::kTrack;
  const platform::Color lit{t.r * (light.ambient.r + light.lightColor.r * diffuse),
                            t.g * (light.ambient.g + light.lightColor.g * diffuse),
                            t.b * (light.ambient.b + light.lightColor.b * diffuse), 1};
  auto floor = image.at(kWidth / 2, kHeight * 8 / 10);
  EXPECT_TRUE(sdltest::near(floor, bytes(lit), 8))
      << "got " << sdltest::describe(floor) << ", want about (" << bytes(lit)[0] << ", "
      << bytes(lit)[1] << ", " << bytes(lit)[2] << ")";

  // The label: white glyphs inside its rectangle, centred, in two lines.
  Box label = boxOf(showcase::kLabelName);
  int count = 0, left = kWidth, right = 0;
  std::vector<int> rows;
  for (int y = label.y0; y < label.y1; ++y) {
    bool any = false;
    for (int x = label.x0; x < label.x1; ++x) {
      if (!white(image.at(x, y))) continue;
      ++count;
      any = true;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (any) rows.push_back(y);
  }
  const int area = (label.x1 - label.x0) * (label.y1 - label.y0);
  EXPECT_GT(count, area / 50) << "too few label pixels";
  EXPECT_NEAR((left + right) / 2.0, (label.x0 + label.x1) / 2.0, 4) << "centred";
  int bands = rows.empty() ? 0 : 1;
  for (std::size_t i = 1; i < rows.size(); ++i) bands += rows[i] > rows[i - 1] + 1;
  EXPECT_EQ(bands, 2) << "two lines, split at the line break";
  // Nothing white just outside it: the glyphs stay in their box.
  for (int x = label.x0; x < label.x1; ++x) {
    EXPECT_FALSE(white(image.at(x, label.y0 - 2)));
    EXPECT_FALSE(white(image.at(x, label.y1 + 1)));
  }

  // A world frame of the showcase stays far under the draw-call budget, coins in one call.
  const auto& stats = session_->renderer().lastFrame();
  EXPECT_LT(stats.drawCalls, 40);
  EXPECT_EQ(stats.instanced, showcase::kCoins);
}

// At one second the ring's countdown has run a quarter: clockwise from the top, so the
// quarter before the top (upper left) is empty and the rest still shows.
TEST_F(ShowcaseRender, RadialFillEmptiesClockwiseFromTheTop) {
  RgbaImage image = run(60);
  Box ring = boxOf(showcase::kRingName);
  const int cx = (ring.x0 + ring.x1) / 2, cy = (ring.y0 + ring.y1) / 2;
  const int r = (ring.x1 - ring.x0) * 28 / 100;  // on the diagonal, inside the ring's band
  auto cyan = [](std::array<std::uint8_t, 4> p) { return p[2] > 200 && p[1] > 170 && p[0] < 120; };
  EXPECT_FALSE(cyan(image.at(cx - r, cy - r)))
      << "upper left: " << sdltest::describe(image.at(cx - r, cy - r));
  EXPECT_TRUE(cyan(image.at(cx + r, cy - r)))
      << "upper right: " << sdltest::describe(image.at(cx + r, cy - r));
  EXPECT_TRUE(cyan(image.at(cx + r, cy + r))) << "lower right";
  EXPECT_TRUE(cyan(image.at(cx - r, cy + r))) << "lower left";
}

// The GPU copies are rebuilt from the models after a lost context: the same frame again.
TEST_F(ShowcaseRender, LostContextRebuildsTheSameFrame) {
  engine().time().setTimeScale(0);  // nothing moves between the two pictures
  RgbaImage before = run(3);
  session_->renderer().contextLost();
  RgbaImage after = run(1);
  ASSERT_EQ(before.pixels.size(), after.pixels.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < before.pixels.size(); ++i)
    differing += std::abs(int(before.pixels[i]) - int(after.pixels[i])) > 2;
  EXPECT_EQ(differing, 0u);
}

// A click on the button goes from SDL's mouse events (window y down) through the session's
// input to the UI system (y up), which calls the button's operation.
TEST_F(ShowcaseRender, MouseClickReachesTheButton) {
  run(2);
  Box button = boxOf(showcase::kButtonName);
  // Window and back buffer are the same size here (no high-DPI on the virtual display).
  const int x = (button.x0 + button.x1) / 2, y = (button.y0 + button.y1) / 2;
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    run(1);
  }
  EXPECT_TRUE(engine().log().contains("showcase: the button was clicked"));
}

}  // namespace
