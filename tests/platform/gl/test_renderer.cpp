// The renderer reading the engine's models: a camera, a few renderers and materials built in a
// test scene, drawn through a whole desktop session and read back.
#include <gtest/gtest.h>

#include <functional>

#include "platform/sdl/desktop_session.h"
#include "platform/services/capture.h"
#include "platform/systems/render.h"
#include "platform/systems/ui.h"
#include "support/gl/gl_fixture.h"

namespace {

using namespace platform;
using platform::sdl::DesktopSession;

constexpr int kSize = 96;

class Renderer : public ::testing::Test {
 protected:
  // Opens a session on a scene made by `build`, with a camera at the origin looking along +z.
  void open(std::function<void(Engine&)> build, int size = kSize) {
    if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY; run under scripts/with-display";
    sdl::DesktopConfig config;
    config.window.size = {size, size};
    config.window.hidden = true;
    config.window.vSyncCount = 0;
    config.scene = "Probe";
    config.logToStderr = false;
    sdl::DesktopError error;
    session_ = DesktopSession::open(
        config,
        [build](Engine& e, std::string&) {
          e.scenes().registerSimple("Probe", [build](Engine& en) {
            auto& cam = en.createObject("Camera");
            auto& c = cam.addComponent<Camera>();
            c.clear = CameraClear::SolidColor;
            c.clearColor = {0, 0, 0, 1};
            c.fieldOfView = 60;
            build(en);
          });
          return true;
        },
        error);
    ASSERT_TRUE(session_) << error.message;
    sdltest::pinLoadedLibraries();
  }

  RgbaImage frame() {
    session_->pumpEvents();
    session_->step(1.0f / 60.0f);
    RgbaImage image = session_->engine().services().find<ScreenCapture>()->readScreen();
    session_->present();
    return image;
  }

  std::unique_ptr<DesktopSession> session_;
};

GameObject& quad(Engine& e, const MaterialPtr& m, const Vec3& at, const Vec3& euler = Vec3(0),
                 float size = 2) {
  auto& o = e.createObject("Quad");
  o.transform().setPosition(at);
  o.transform().setEulerAngles(euler);
  o.addComponent<MeshRenderer>(makeQuad({size, size}), m);
  return o;
}

// No light: ambient white, so a surface shows its own colours.
RenderSettings& flatLight(Engine& e) {
  auto& o = e.createObject("Look");
  auto& s = o.addComponent<RenderSettings>();
  s.ambient = {1, 1, 1, 1};
  s.lightColor = {0, 0, 0, 1};
  return s;
}

// A picture's first rows are its top; uv (0, 0) is its bottom left. The camera sees a quad
// facing it: its top half red, its bottom half blue, unmirrored left to right.
TEST_F(Renderer, PicturesStandUpright) {
  open([](Engine& e) {
    flatLight(e);
    auto t = std::make_shared<Texture>(2, 2);
    t->filter = TextureFilter::Nearest;
    t->mipmaps = false;
    t->setPixel(0, 0, {1, 0, 0, 1});  // top left
    t->setPixel(1, 0, {1, 1, 0, 1});  // top right
    t->setPixel(0, 1, {0, 0, 1, 1});
    t->setPixel(1, 1, {0, 1, 1, 1});
    t->changed();
    auto m = std::make_shared<Material>();
    m->setMainTexture(t);
    quad(e, m, {0, 0, 1.5f});
  });
  RgbaImage img = frame();
  const int q = kSize / 4, h = kSize * 3 / 4;
  EXPECT_TRUE(sdltest::near(img.at(q, q), {255, 0, 0})) << sdltest::describe(img.at(q, q));
  EXPECT_TRUE(sdltest::near(img.at(h, q), {255, 255, 0})) << sdltest::describe(img.at(h, q));
  EXPECT_TRUE(sdltest::near(img.at(q, h), {0, 0, 255})) << sdltest::describe(img.at(q, h));
  EXPECT_TRUE(sdltest::near(img.at(h, h), {0, 255, 255})) << sdltest::describe(img.at(h, h));
}

// Front faces run clockwise on screen; the back of a one-sided quad is not drawn.
TEST_F(Renderer, BackFacesAreCulled) {
  MaterialPtr m = std::make_shared<Material>();
  open([m](Engine& e) {
    flatLight(e);
    quad(e, m, {-1.2f, 0, 4}, Vec3(0), 1.5f);     // faces the camera
    quad(e, m, {1.2f, 0, 4}, {0, 180, 0}, 1.5f);  // turned away
  });
  RgbaImage img = frame();
  EXPECT_TRUE(sdltest::near(img.at(kSize / 4, kSize / 2), {255, 255, 255}));
  EXPECT_TRUE(sdltest::near(img.at(kSize * 3 / 4, kSize / 2), {0, 0, 0}));
}

// The settings name the way light travels; a surface facing where it comes from is lit.
TEST_F(Renderer, LightFallsOnSurfacesFacingIt) {
  open([](Engine& e) {
    auto& o = e.createObject("Look");
    auto& s = o.addComponent<RenderSettings>();
    s.ambient = {0.2f, 0.2f, 0.2f, 1};
    s.lightColor = {0.6f, 0.6f, 0.6f, 1};
    s.lightDirection = {0, 0, 1};  // from the camera into the scene
    quad(e, std::make_shared<Material>(), {0, 0, 3});
  });
  RgbaImage img = frame();
  // Ambient plus the full light: 0.8 of white.
  EXPECT_TRUE(sdltest::near(img.at(kSize / 2, kSize / 2), {204, 204, 204}, 4))
      << sdltest::describe(img.at(kSize / 2, kSize / 2));
}

// Fog needs a fog colour: a far quad of a material with none keeps its colour, one with
// "_Color" set fades into it over the settings' range.
TEST_F(Renderer, FogOnlyWhereAFogColourIsSet) {
  auto plain = std::make_shared<Material>();
  plain->setColor({1, 0, 0, 1});
  auto fogged = std::make_shared<Material>();
  fogged->setColor({1, 0, 0, 1});
  fogged->setColor("_Color", {0, 0, 1, 1});
  open([&](Engine& e) {
    RenderSettings& s = flatLight(e);
    s.fogStart = 5;
    s.fogEnd = 15;  // both quads lie past the full fog
    quad(e, plain, {-6, 0, 20}, Vec3(0), 10);
    quad(e, fogged, {6, 0, 20}, Vec3(0), 10);
  });
  RgbaImage img = frame();
  EXPECT_TRUE(sdltest::near(img.at(kSize / 4, kSize / 2), {255, 0, 0}))
      << sdltest::describe(img.at(kSize / 4, kSize / 2));
  EXPECT_TRUE(sdltest::near(img.at(kSize * 3 / 4, kSize / 2), {0, 0, 255}))
      << sdltest::describe(img.at(kSize * 3 / 4, kSize / 2));
}

// Edits of shared models show in the next frame: a material's colour, a mesh's vertices (its
// version moves on), a texture's pixels.
TEST_F(Renderer, EditedModelsAreDrawnAnew) {
  auto m = std::make_shared<Material>();
  auto t = std::make_shared<Texture>(1, 1, Color{1, 1, 1, 1});
  m->setMainTexture(t);
  MeshPtr mesh;
  open([&](Engine& e) {
    flatLight(e);
    auto& q = quad(e, m, {0, 0, 3});
    mesh = q.getComponent<MeshRenderer>()->mesh();
  });
  const int c = kSize / 2;
  EXPECT_TRUE(sdltest::near(frame().at(c, c), {255, 255, 255}));
  m->setColor({0, 1, 0, 1});
  EXPECT_TRUE(sdltest::near(frame().at(c, c), {0, 255, 0}));
  t->setPixel(0, 0, {1, 0, 1, 1});
  t->changed();
  EXPECT_TRUE(sdltest::near(frame().at(c, c), {0, 0, 0}));  // magenta x green
  m->setColor({1, 1, 1, 1});
  EXPECT_TRUE(sdltest::near(frame().at(c, c), {255, 0, 255}));
  // Move the quad's corners off to the left half of the view.
  for (Vec3& p : mesh->positions) p.x = p.x * 0.25f - 0.8f;
  mesh->changed();
  RgbaImage img = frame();
  EXPECT_TRUE(sdltest::near(img.at(c, c), {0, 0, 0}));
  EXPECT_TRUE(sdltest::near(img.at(kSize / 4, c), {255, 0, 255}));
}

// Many renderers of one mesh and material flagged instanced make one draw call, each where its
// object is; the unflagged copies draw one by one.
TEST_F(Renderer, InstancedCopiesShareOneDraw) {
  open([](Engine& e) {
    flatLight(e);
    auto m = std::make_shared<Material>();
    MeshPtr box = makeBox({0.3f, 0.3f, 0.3f});
    for (int i = 0; i < 5; ++i) {
      auto& o = e.createObject("Copy");
      o.transform().setPosition({-1.6f + 0.8f * static_cast<float>(i), 0.6f, 4});
      o.addComponent<MeshRenderer>(box, m).setInstanced(true);
    }
    for (int i = 0; i < 3; ++i) {
      auto& o = e.createObject("Single");
      o.transform().setPosition({-0.8f + 0.8f * static_cast<float>(i), -0.6f, 4});
      o.addComponent<MeshRenderer>(box, m);
    }
  });
  RgbaImage img = frame();
  const auto& stats = session_->renderer().lastFrame();
  EXPECT_EQ(stats.drawCalls, 1 + 3);
  EXPECT_EQ(stats.instanced, 5);
  // Every copy is on screen, at its own place: count white runs along the upper row.
  const int row =
      kSize / 2 - static_cast<int>(0.6f / 4 / std::tan(glm::radians(30.0f)) * kSize / 2);
  int runs = 0;
  bool inside = false;
  for (int x = 0; x < kSize; ++x) {
    const bool lit = img.at(x, row)[0] > 128;
    runs += lit && !inside;
    inside = lit;
  }
  EXPECT_EQ(runs, 5);
}

// An element of the interface over the fraction a0..a1 of the screen.
Image& panel(Engine& e, Vec2 a0, Vec2 a1, Color colour) {
  auto& o = e.createObject("Panel");
  o.addComponent<UiRect>(a0, a1, Vec2(0.5f), Vec2(0), Vec2(0));
  return o.addComponent<Image>(std::nullopt, colour);
}

// An opaque panel keeps the world beneath it undrawn and the translucent shade under it is cut
// away, yet every pixel is as it was: the panel's own where a pixel's centre lies inside it (its
// edges between pixel centres), the world under the shade everywhere else.
TEST_F(Renderer, AnOpaquePanelHidesWhatLiesBeneathAndEveryPixelStays) {
  const float x0 = 20.4f, x1 = 60.8f, y0 = 30.2f, y1 = 70.6f;  // pixels, y up
  Image* cover = nullptr;
  open([&](Engine& e) {
    flatLight(e);
    auto red = std::make_shared<Material>();
    red->setColor({1, 0, 0, 1});
    quad(e, red, {0, 0, 3}, Vec3(0), 20);
    panel(e, Vec2(0), Vec2(1), {0, 0, 0, 0.5f});
    panel(e, {x0 / kSize, y0 / kSize}, {x1 / kSize, y1 / kSize}, {0, 0, 1, 1});
    cover = &panel(e, Vec2(0), Vec2(1), {0, 1, 0, 1});
    cover->setEnabled(false);
  });
  RgbaImage img = frame();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(kSize - 1 - y) + 0.5f;
      const bool inside = cx > x0 && cx < x1 && cy > y0 && cy < y1;
      const auto px = img.at(x, y);
      if (inside)
        ASSERT_TRUE(sdltest::near(px, {0, 0, 255}, 0)) << x << ", " << y << sdltest::describe(px);
      else
        ASSERT_TRUE(sdltest::near(px, {128, 0, 0}, 1)) << x << ", " << y << sdltest::describe(px);
    }
  // A panel over the whole screen leaves nothing of the world to draw.
  const int withWorld = session_->renderer().lastFrame().drawCalls;
  cover->setEnabled(true);
  img = frame();
  EXPECT_TRUE(sdltest::near(img.at(kSize / 2, kSize / 2), {0, 255, 0}, 0));
  EXPECT_TRUE(sdltest::near(img.at(0, 0), {0, 255, 0}, 0));
  EXPECT_LT(session_->renderer().lastFrame().drawCalls, withWorld);
  EXPECT_LE(session_->renderer().lastFrame().triangles, 4) << "the cover and its depth pass";
}

// Under a window that hides most of the screen the world is drawn only round it, rectangle by
// rectangle, each object only where it can show: every pixel outside the window is as the world
// drawn whole has it, objects across the window's edges, far off and bent, in one call or many.
TEST_F(Renderer, UnderAWindowTheWorldRoundItIsAsDrawnWhole) {
  constexpr int kBig = 512;
  Image* window = nullptr;
  open(
      [&](Engine& e) {
        flatLight(e);
        auto material = [](Color c) {
          auto m = std::make_shared<Material>();
          m->setColor(c);
          return m;
        };
        auto bent = material({0.9f, 0.8f, 0.2f, 1});
        bent->setVector("_QOffset", Vec4{6, 2, 0, 0});
        bent->setFloat("_Dist", 30);
        quad(e, material({0.5f, 0.5f, 0.5f, 1}), {0, -1, 20}, {90, 0, 0}, 60);
        // Under the window's right edge as it stands, across it as the bend moves it.
        quad(e, bent, {8, 0, 25}, Vec3(0), 2);
        quad(e, material({1, 0, 0, 1}), {0, 0, 6}, Vec3(0), 1);  // under the window
        quad(e, material({0, 1, 0, 1}), {-2.6f, 2.6f, 5}, {0, 0, 30}, 1.5f);
        MeshPtr box = makeBox({0.5f, 0.5f, 0.5f});
        auto blue = material({0.2f, 0.3f, 1, 1});
        for (int i = 0; i < 4; ++i) {
          auto& o = e.createObject("Copy");
          o.transform().setPosition({2.3f, -2.4f + 1.6f * static_cast<float>(i), 5});
          o.addComponent<MeshRenderer>(box, blue).setInstanced(true);
        }
        window = &panel(e, {0.1f, 0.12f}, {0.9f, 0.88f}, {0.1f, 0.1f, 0.3f, 1});
        window->setEnabled(false);
      },
      kBig);
  const RgbaImage whole = frame();
  window->setEnabled(true);
  const RgbaImage round = frame();
  int outside = 0;
  for (int y = 0; y < kBig; ++y)
    for (int x = 0; x < kBig; ++x) {
      const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(kBig - 1 - y) + 0.5f;
      if (cx > 0.1f * kBig && cx < 0.9f * kBig && cy > 0.12f * kBig && cy < 0.88f * kBig) {
        ASSERT_TRUE(sdltest::near(round.at(x, y), {26, 26, 77}, 1)) << x << ", " << y;
        continue;
      }
      ++outside;
      const auto want = whole.at(x, y);
      ASSERT_TRUE(sdltest::near(round.at(x, y), {want[0], want[1], want[2]}, 0))
          << x << ", " << y << ": " << sdltest::describe(round.at(x, y)) << " drawn whole "
          << sdltest::describe(want);
    }
  EXPECT_GT(outside, kBig * kBig / 4);
}

// The sky is drawn only where nothing drawn before it certainly fills the screen, yet wherever
// the world and the interface leave a pixel it shows: with slanted walls, a floor running past
// the camera and an opaque panel in the way, no pixel keeps the clear colour.
TEST_F(Renderer, TheSkyFillsEveryPixelTheWorldLeaves) {
  constexpr int kBig = 384;
  open(
      [](Engine& e) {
        auto& look = flatLight(e);
        look.sky = std::make_shared<Material>(std::string(shaders::kSky));
        look.sky->setMainTexture(std::make_shared<Texture>(8, 4, Color{0.2f, 0.4f, 1, 1}));
        auto grey = std::make_shared<Material>();
        grey->setColor({0.5f, 0.5f, 0.5f, 1});
        // A floor from behind the camera far ahead, two walls at slants.
        quad(e, grey, {0, -1, 20}, {90, 0, 0}, 60);
        quad(e, grey, {-3, 1, 8}, {0, 35, 20}, 6);
        quad(e, grey, {4, 2, 12}, {10, -50, -30}, 7);
        panel(e, {0.55f, 0.6f}, {0.95f, 0.9f}, {0, 1, 0, 1});
      },
      kBig);
  frame();
  Camera* cam = session_->engine().system<RenderSystem>().mainCamera();
  ASSERT_TRUE(cam);
  cam->clear = CameraClear::Sky;
  cam->clearColor = {1, 0, 1, 1};  // never drawn otherwise
  RgbaImage img = frame();
  int sky = 0, grey = 0;
  for (int y = 0; y < kBig; ++y)
    for (int x = 0; x < kBig; ++x) {
      const auto px = img.at(x, y);
      ASSERT_FALSE(sdltest::near(px, {255, 0, 255}, 2)) << "the clear colour at " << x << ", " << y;
      sky += sdltest::near(px, {51, 102, 255}, 2);
      grey += sdltest::near(px, {128, 128, 128}, 2);
    }
  EXPECT_GT(sky, kBig * kBig / 10);
  EXPECT_GT(grey, kBig * kBig / 10);
}

// A renderer whose material names a shader the renderer lacks is left out, with one log line
// for all frames, and the rest of the scene still draws.
TEST_F(Renderer, UnknownShaderIsLoggedOnceAndSkipped) {
  open([](Engine& e) {
    flatLight(e);
    quad(e, std::make_shared<Material>("Legacy Shaders/Diffuse"), {0, 0, 3});
    quad(e, std::make_shared<Material>(), {0, 0, 5}, Vec3(0), 20);
  });
  for (int i = 0; i < 3; ++i) frame();
  RgbaImage img = frame();
  EXPECT_TRUE(sdltest::near(img.at(kSize / 2, kSize / 2), {255, 255, 255}));
  int lines = 0;
  for (const auto& l : session_->engine().log().lines())
    lines += l.find("Legacy Shaders/Diffuse") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace

// The start's phases go to the log once, when the first frame is shown, and never again.
TEST_F(Renderer, StartIsLoggedOnceWhenTheFirstFrameIsShown) {
  open([](Engine&) {});
  auto startLines = [&] {
    int n = 0;
    for (const std::string& line : session_->engine().log().lines())
      n += line.rfind("start: first frame shown after ", 0) == 0 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(startLines(), 0);
  frame();
  EXPECT_EQ(startLines(), 1);
  frame();
  EXPECT_EQ(startLines(), 1);
}
