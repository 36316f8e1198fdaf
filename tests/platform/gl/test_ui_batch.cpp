// The interface as the UI program gets it: quads in draw order, grouped into one run per
// texture in a row, with each image's colour and fill and each label's glyphs.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/gl/shader_sources.h"
#include "platform/gl/ui_batch.h"
#include "platform/sdl/font_locator.h"

namespace {

using namespace platform;
using platform::gl::FontAtlases;
using platform::gl::UiBatch;
using platform::gl::UiFill;

class UiBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto path = sdl::locateFont(sdl::fontCandidates(), error);
    ASSERT_TRUE(path) << error;
    fonts_ = FontAtlases::load(*path, error);
    ASSERT_TRUE(fonts_) << error;
    engine_.input().setScreenSize(1080, 1920);  // canvas scale 1
  }

  GameObject& element(const std::string& name, Vec2 at, Vec2 size) {
    auto& o = engine_.createObject(name);
    o.addComponent<UiRect>(Vec2{0}, Vec2{0}, Vec2{0}, at, size);
    return o;
  }

  UiBatch build() {
    UiBatch b;
    auto& ui = engine_.system<UiSystem>();
    gl::buildUiBatch(ui.drawList(), ui.scale(), *fonts_, b);
    return b;
  }

  Engine engine_{{.seed = 1, .logToStderr = false}};
  std::unique_ptr<FontAtlases> fonts_;
};

TEST_F(UiBatchTest, RunsFollowDrawOrderAndBreakWhereTheTextureChanges) {
  auto picture = std::make_shared<Texture>(4, 4);
  element("a", {0, 0}, {100, 100}).addComponent<Image>(std::nullopt, Color{1, 0, 0, 1});
  element("b", {0, 0}, {100, 100}).addComponent<Image>(std::nullopt, Color{0, 1, 0, 1});
  element("c", {0, 0}, {100, 100}).addComponent<Image>(Picture(picture), Color{});
  element("d", {0, 0}, {400, 100}).addComponent<Text>("AB", 40);
  element("e", {0, 0}, {400, 100}).addComponent<Text>("CD", 40);
  element("f", {0, 0}, {100, 100}).addComponent<Image>(std::nullopt, Color{});
  UiBatch b = build();
  ASSERT_EQ(b.runs.size(), 4u);
  EXPECT_EQ(b.runs[0].texture, nullptr);  // two plain images together
  EXPECT_EQ(b.runs[0].count, 12u);
  EXPECT_EQ(b.runs[1].texture, picture);
  EXPECT_EQ(b.runs[1].count, 6u);
  EXPECT_NE(b.runs[2].atlas, nullptr);  // both labels, one atlas
  EXPECT_EQ(b.runs[2].count, 6u * 4);
  EXPECT_EQ(b.runs[3].texture, nullptr);
  std::size_t next = 0;
  for (const auto& r : b.runs) {
    EXPECT_EQ(r.first, next);
    next += r.count;
  }
  EXPECT_EQ(next, b.vertices.size());
}

// A quad may join an earlier run of its texture only past quads it shares no pixel with: apart,
// the icons gather in one draw; a label over an icon keeps the icon's draw before its own.
TEST_F(UiBatchTest, QuadsJoinAnEarlierRunOnlyPastQuadsTheyDoNotTouch) {
  auto sheet = std::make_shared<Texture>(4, 4);
  // Labels centre their glyphs: "A" sits near (270, 50), "B" near (150, 250).
  element("icon1", {0, 0}, {100, 100}).addComponent<Image>(Picture(sheet), Color{});
  element("label1", {120, 0}, {300, 100}).addComponent<Text>("A", 40);
  element("icon2", {100, 200}, {100, 100}).addComponent<Image>(Picture(sheet), Color{});
  element("label2", {0, 200}, {300, 100}).addComponent<Text>("B", 40);  // over icon2
  element("icon3", {100, 210}, {100, 100}).addComponent<Image>(Picture(sheet), Color{});
  UiBatch b = build();
  ASSERT_EQ(b.runs.size(), 3u);
  EXPECT_EQ(b.runs[0].texture, sheet);
  EXPECT_EQ(b.runs[0].count, 12u);  // icon1 and icon2
  EXPECT_NE(b.runs[1].atlas, nullptr);
  EXPECT_EQ(b.runs[1].count, 12u);  // both labels
  EXPECT_EQ(b.runs[2].texture, sheet);
  EXPECT_EQ(b.runs[2].count, 6u);                   // icon3 stays above "B"
  EXPECT_FLOAT_EQ(b.vertices[6].position[1], 200);  // icon2's first corner, in the first run
}

// A radial fill stays in its texture's run and marks it, so only that run pays for the fill.
TEST_F(UiBatchTest, RadialFillMarksItsRunOnly) {
  auto picture = std::make_shared<Texture>(4, 4);
  element("a", {0, 0}, {100, 100}).addComponent<Image>(Picture(picture), Color{});
  auto& ring = element("b", {0, 0}, {100, 100}).addComponent<Image>(Picture(picture), Color{});
  ring.setFillMethod(FillMethod::Radial);
  ring.setFillAmount(0.5f);
  element("c", {0, 0}, {100, 100}).addComponent<Image>(std::nullopt, Color{1, 0, 0, 1});
  UiBatch b = build();
  ASSERT_EQ(b.runs.size(), 2u);
  EXPECT_TRUE(b.runs[0].radial);
  EXPECT_EQ(b.runs[0].count, 12u);
  EXPECT_FALSE(b.runs[1].radial);
}

TEST_F(UiBatchTest, ImagesCarryTheirRectangleColourUvAndFill) {
  auto picture = std::make_shared<Texture>(8, 4);
  auto& o = element("ring", {10, 20}, {200, 100});
  auto& image =
      o.addComponent<Image>(Picture(picture, Rect{2, 0, 4, 2}), Color{0.2f, 0.4f, 0.6f, 0.8f});
  image.setFillMethod(FillMethod::Radial);
  image.setFillAmount(0.3f);
  UiBatch b = build();
  ASSERT_EQ(b.vertices.size(), 6u);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& v : b.vertices) {
    x0 = std::min(x0, v.position[0]);
    x1 = std::max(x1, v.position[0]);
    y0 = std::min(y0, v.position[1]);
    y1 = std::max(y1, v.position[1]);
    EXPECT_FLOAT_EQ(v.colour[3], 0.8f);
    EXPECT_FLOAT_EQ(v.fill[0], static_cast<float>(UiFill::Radial));
    EXPECT_FLOAT_EQ(v.fill[1], 0.3f);
    // The element's own corner in 0..1 goes with the matching corner of the picture's part.
    EXPECT_FLOAT_EQ(v.uv[0], 0.25f + 0.5f * v.local[0]);
    EXPECT_FLOAT_EQ(v.uv[1], 0.5f * v.local[1]);
  }
  EXPECT_FLOAT_EQ(x0, 10);
  EXPECT_FLOAT_EQ(y0, 20);
  EXPECT_FLOAT_EQ(x1, 210);
  EXPECT_FLOAT_EQ(y1, 120);

  // Nothing left to show: emptied fills and invisible colours make no quad.
  image.setFillAmount(0);
  EXPECT_TRUE(build().vertices.empty());
  image.setFillAmount(1);
  image.setColor({1, 1, 1, 0});
  EXPECT_TRUE(build().vertices.empty());
  // Without a fill method the amount is not looked at.
  image.setColor({1, 1, 1, 1});
  image.setFillMethod(FillMethod::None);
  image.setFillAmount(0);
  ASSERT_EQ(build().vertices.size(), 6u);
  EXPECT_FLOAT_EQ(build().vertices[0].fill[0], static_cast<float>(UiFill::None));
}

TEST_F(UiBatchTest, APressedButtonDarkens) {
  auto& o = element("button", {100, 100}, {200, 100});
  o.addComponent<Image>(std::nullopt, Color{1, 1, 1, 1});
  o.addComponent<Button>([] {});
  EXPECT_FLOAT_EQ(build().vertices[0].colour[0], 1);
  engine_.input().beginFrame();
  engine_.input().pressPointer({200, 150});
  engine_.system<UiSystem>().afterInput();
  const UiBatch pressed = build();
  const auto& v = pressed.vertices[0];
  EXPECT_FLOAT_EQ(v.colour[0], gl::kPressedShade);
  EXPECT_FLOAT_EQ(v.colour[3], 1);  // only the colour, not the alpha
}

// A label whose new glyphs make the atlas taller changes every uv in it; the labels drawn
// before it in the same frame must use the new ones.
TEST_F(UiBatchTest, UvsStayRightWhenTheAtlasGrowsMidFrame) {
  element("first", {0, 0}, {1000, 200}).addComponent<Text>("Hello", 150);
  std::string cyrillic;
  for (char32_t c = 0x410; c < 0x470; ++c) {  // 96 letters, each a new glyph at the big step
    cyrillic += static_cast<char>(0xC0 | (c >> 6));
    cyrillic += static_cast<char>(0x80 | (c & 0x3F));
  }
  element("second", {0, 300}, {1000, 200}).addComponent<Text>(cyrillic, 150);
  auto& atlas = fonts_->forLineHeight(150);
  const int heightBefore = atlas.height();
  const UiBatch b = build();
  ASSERT_GT(atlas.height(), heightBefore) << "the test needs the atlas to grow";
  const auto want = atlas.uv(atlas.glyph(U'H'));
  const auto& v = b.vertices[0];  // the bottom-left corner of "H"
  EXPECT_FLOAT_EQ(v.uv[0], want.u0);
  EXPECT_FLOAT_EQ(v.uv[1], want.v1);
}

}  // namespace

namespace {

// A horizontal fill is the quad cut at its share of the width, picture and all; nothing is left
// for the shader to test.
TEST_F(UiBatchTest, AHorizontalFillCutsTheQuadAtItsShare) {
  auto picture = std::make_shared<Texture>(8, 8);
  auto& o = element("bar", {100, 10}, {200, 20});
  auto& image = o.addComponent<Image>(Picture(picture), Color{1, 1, 1, 1});
  image.setFillMethod(FillMethod::Horizontal);
  struct Case {
    float amount, right;
  };
  for (const Case c : {Case{0.25f, 150}, Case{0.5f, 200}, Case{1, 300}, Case{3, 300}}) {
    image.setFillAmount(c.amount);
    const UiBatch b = build();
    ASSERT_EQ(b.vertices.size(), 6u) << c.amount;
    float right = 0;
    for (const auto& v : b.vertices) {
      right = std::max(right, v.position[0]);
      EXPECT_GE(v.position[0], 100) << c.amount;
      EXPECT_FLOAT_EQ(v.uv[0], (v.position[0] - 100) / 200) << c.amount;
      EXPECT_FLOAT_EQ(v.fill[0], static_cast<float>(UiFill::None)) << c.amount;
    }
    EXPECT_FLOAT_EQ(right, c.right) << c.amount;
    EXPECT_FALSE(b.runs[0].radial);
  }
}

TEST_F(UiBatchTest, AClippedImageIsCutWithItsUvAndFillPlace) {
  auto picture = std::make_shared<Texture>(8, 8);
  auto& frame = element("frame", {0, 0}, {100, 100});
  frame.getComponent<UiRect>()->clipsChildren = true;
  auto& o = engine_.createObject("half", &frame);
  o.addComponent<UiRect>(Vec2{0}, Vec2{0}, Vec2{0}, Vec2{50, 0}, Vec2{100, 100});
  o.addComponent<Image>(Picture(picture), Color{1, 1, 1, 1});
  auto& out = engine_.createObject("out", &frame);
  out.addComponent<UiRect>(Vec2{0}, Vec2{0}, Vec2{0}, Vec2{100, 0}, Vec2{100, 100});
  out.addComponent<Image>(Picture(picture), Color{1, 1, 1, 1});
  const UiBatch b = build();
  ASSERT_EQ(b.vertices.size(), 6u) << "the image beside the frame makes no quad";
  for (const auto& v : b.vertices) {
    EXPECT_GE(v.position[0], 50);
    EXPECT_LE(v.position[0], 100);
    // The left half of the image shows: uv and the place inside the element stop at 0.5.
    EXPECT_FLOAT_EQ(v.local[0], (v.position[0] - 50) / 100);
    EXPECT_FLOAT_EQ(v.uv[0], v.local[0]);
    EXPECT_LE(v.local[0], 0.5f);
  }
}

}  // namespace
