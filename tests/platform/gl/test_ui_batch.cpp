// The interface as the UI program gets it: quads in draw order, grouped into one run per
// texture in a row, with each image's colour and fill and each label's glyphs; what a later
// opaque quad hides left out or cut away, opaque quads drawn unblended.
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

// Translucent colours throughout: nothing hides anything.
TEST_F(UiBatchTest, RunsFollowDrawOrderAndBreakWhereTheTextureChanges) {
  auto picture = std::make_shared<Texture>(4, 4);
  element("a", {0, 0}, {100, 100}).addComponent<Image>(std::nullopt, Color{1, 0, 0, 0.5f});
  element("b", {0, 0}, {100, 100}).addComponent<Image>(std::nullopt, Color{0, 1, 0, 0.5f});
  element("c", {0, 0}, {100, 100}).addComponent<Image>(Picture(picture), Color{});
  element("d", {0, 0}, {400, 100}).addComponent<Text>("AB", 40);
  element("e", {0, 0}, {400, 100}).addComponent<Text>("CD", 40);
  element("f", {0, 0}, {100, 100}).addComponent<Image>(std::nullopt, Color{1, 1, 1, 0.5f});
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
  element("c", {0, 0}, {100, 100}).addComponent<Image>(std::nullopt, Color{1, 0, 0, 0.5f});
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

namespace {

// The quads of a batch with their run's picture and blending, in draw order.
struct DrawnQuad {
  Rect box;
  TexturePtr texture;
  bool text = false;
  bool opaque = false;
  float alpha = 0;
};

std::vector<DrawnQuad> quads(const UiBatch& b) {
  std::vector<DrawnQuad> out;
  for (const auto& run : b.runs)
    for (std::size_t q = run.first; q + 5 < run.first + run.count; q += 6) {
      const auto& a = b.vertices[q];
      const auto& d = b.vertices[q + 2];
      const float x0 = std::min(a.position[0], d.position[0]);
      const float y0 = std::min(a.position[1], d.position[1]);
      out.push_back({{x0, y0, std::max(a.position[0], d.position[0]) - x0,
                      std::max(a.position[1], d.position[1]) - y0},
                     run.texture,
                     run.atlas != nullptr,
                     run.opaque,
                     a.colour[3]});
    }
  return out;
}

// A picture counts as opaque only where every texel bilinear filtering reads there is, the one
// past the part's edge included; a white part draws as its plain colour.
TEST_F(UiBatchTest, APictureIsOpaqueOnlyWhereEveryTexelItReadsIs) {
  // Columns 0 to 3 opaque red, 4 to 7 clear.
  auto half = std::make_shared<Texture>(8, 8, Color{0, 0, 0, 0});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) half->setPixel(x, y, {1, 0, 0, 1});
  half->wrap = TextureWrap::Clamp;
  half->mipmaps = false;
  auto repeated = std::make_shared<Texture>(*half);
  repeated->wrap = TextureWrap::Repeat;
  auto white = std::make_shared<Texture>(4, 4, Color{1, 1, 1, 1});
  white->mipmaps = false;
  struct Case {
    const char* name;
    TexturePtr texture;
    Rect source;
    float alpha;
    bool opaque, plain;
  };
  const Case cases[] = {
      {"opaque texels", half, {0, 0, 2, 8}, 1, true, false},
      {"a clear texel next to the edge", half, {2, 0, 2, 8}, 1, false, false},
      {"wrapped round to the clear side", repeated, {0, 0, 2, 8}, 1, false, false},
      {"translucent colour", half, {0, 0, 2, 8}, 0.9f, false, false},
      {"white", white, {1, 1, 2, 2}, 1, true, true},
      {"white, translucent", white, {1, 1, 2, 2}, 0.5f, false, true},
      {"no picture", nullptr, {}, 1, true, true},
  };
  for (const Case& c : cases) {
    auto& o = element(c.name, {10, 10}, {50, 50});
    std::optional<Picture> pic;
    if (c.texture) pic = Picture(c.texture, c.source);
    o.addComponent<Image>(pic, Color{1, 1, 1, c.alpha});
    const auto q = quads(build());
    ASSERT_EQ(q.size(), 1u) << c.name;
    EXPECT_EQ(q[0].opaque, c.opaque) << c.name;
    EXPECT_EQ(q[0].texture == nullptr, c.plain) << c.name;
    o.setActive(false);
  }
}

// A picture's white middle, where every texel bilinear filtering reads is white, is drawn again
// as an opaque quad of the picture's colour at the picture's own depth: the picture's blended
// draw and whatever lies under it then fail the depth test there. Only at full alpha, and not
// from a picture with mip levels (their texels come from further off).
TEST_F(UiBatchTest, APicturesWhiteMiddleIsAnOpaqueQuadAtThePicturesDepth) {
  // 16 x 16: a red frame two texels wide with clear corners round white.
  auto framed = std::make_shared<Texture>(16, 16, Color{1, 1, 1, 1});
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (x < 2 || x > 13 || y < 2 || y > 13)
        framed->setPixel(
            x, y, (x < 2 || x > 13) && (y < 2 || y > 13) ? Color{0, 0, 0, 0} : Color{1, 0, 0, 1});
  framed->wrap = TextureWrap::Clamp;
  framed->mipmaps = false;
  auto mipmapped = std::make_shared<Texture>(*framed);
  mipmapped->mipmaps = true;
  struct Case {
    const char* name;
    TexturePtr texture;
    float alpha;
    bool middle;
  };
  const Case cases[] = {
      {"framed", framed, 1, true},
      {"translucent", framed, 0.9f, false},
      {"with mip levels", mipmapped, 1, false},
  };
  for (const Case& c : cases) {
    auto& o = element(c.name, {10, 10}, {160, 160});
    o.addComponent<Image>(Picture(c.texture), Color{0.5f, 0.25f, 1, c.alpha});
    const UiBatch b = build();
    const auto q = quads(b);
    ASSERT_EQ(q.size(), c.middle ? 2u : 1u) << c.name;
    const DrawnQuad& picture = q.back();
    EXPECT_EQ(picture.texture, c.texture) << c.name;
    EXPECT_FALSE(picture.opaque) << c.name;
    if (c.middle) {
      // Texels 3 to 12 read only white (their neighbours included): 30 px in from each side.
      const DrawnQuad& middle = q.front();
      EXPECT_TRUE(middle.opaque);
      EXPECT_EQ(middle.texture, nullptr);
      EXPECT_FLOAT_EQ(middle.box.x, picture.box.x + 30);
      EXPECT_FLOAT_EQ(middle.box.y, picture.box.y + 30);
      EXPECT_FLOAT_EQ(middle.box.width, 100);
      EXPECT_FLOAT_EQ(middle.box.height, 100);
      const auto& m = b.vertices[b.runs.front().first];
      EXPECT_FLOAT_EQ(m.colour[0], 0.5f);
      EXPECT_FLOAT_EQ(m.colour[2], 1);
      EXPECT_FLOAT_EQ(m.order, b.vertices[b.runs.back().first].order) << "the same depth";
    }
    o.setActive(false);
  }
}

// A quad inside a later opaque quad is left out, whatever it is; one only partly under it stays
// whole, unless it is of one colour, which is cut away where it is covered, to the covering
// quad's own edges.
TEST_F(UiBatchTest, WhatALaterOpaqueQuadHidesIsLeftOutOrCutAway) {
  auto sheet = std::make_shared<Texture>(4, 4, Color{1, 0, 0, 0.5f});
  element("shade", {0, 0}, {1080, 1920}).addComponent<Image>(std::nullopt, Color{0, 0, 0, 0.5f});
  element("under", {300, 400}, {100, 100}).addComponent<Image>(Picture(sheet), Color{});
  element("label", {300, 600}, {400, 100}).addComponent<Text>("HIDDEN", 40);
  element("across", {50, 300}, {100, 100}).addComponent<Image>(Picture(sheet), Color{});
  const Rect window{100.25f, 200.5f, 800.5f, 1000};
  element("window", {window.x, window.y}, {window.width, window.height})
      .addComponent<Image>(std::nullopt, Color{0.2f, 0.2f, 0.6f, 1});
  const auto q = quads(build());

  int shadePieces = 0, windows = 0, pictures = 0;
  float shadeArea = 0;
  const float wx1 = window.x + window.width, wy1 = window.y + window.height;
  bool meetsLeftEdge = false;
  for (const DrawnQuad& d : q) {
    EXPECT_FALSE(d.text) << "a label under the window";
    if (d.texture) {
      ++pictures;
      EXPECT_FLOAT_EQ(d.box.x, 50) << "only the picture across the window's edge stays";
      EXPECT_FLOAT_EQ(d.box.width, 100);
    } else if (d.opaque) {
      ++windows;
    } else {
      ++shadePieces;
      shadeArea += d.box.width * d.box.height;
      EXPECT_FLOAT_EQ(d.alpha, 0.5f);
      const bool inside = d.box.x < wx1 && window.x < d.box.x + d.box.width && d.box.y < wy1 &&
                          window.y < d.box.y + d.box.height;
      EXPECT_FALSE(inside) << "shade left under the window at " << d.box.x << ", " << d.box.y;
      meetsLeftEdge = meetsLeftEdge || d.box.x + d.box.width == window.x;
    }
  }
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(pictures, 1);
  EXPECT_GE(shadePieces, 4);
  EXPECT_NEAR(shadeArea, 1080.0f * 1920 - window.width * window.height, 1);
  EXPECT_TRUE(meetsLeftEdge) << "the shade stops at the window's own left edge";
}

// Opaque quads come first, in one run per picture, the nearest (the draw list's last) first,
// those of one colour cut round the opaque quads above them; every quad's depth steps count
// down along the draw list; one over the whole screen hides it, cut or not.
TEST_F(UiBatchTest, OpaqueQuadsComeFirstNearestFirstEachAtItsPlacesDepth) {
  element("low", {0, 0}, {100, 100}).addComponent<Image>(std::nullopt, Color{1, 0, 0, 1});
  element("veil", {20, 20}, {100, 100}).addComponent<Image>(std::nullopt, Color{0, 0, 0, 0.5f});
  element("high", {50, 50}, {100, 100}).addComponent<Image>(std::nullopt, Color{0, 1, 0, 1});
  UiBatch b = build();
  ASSERT_EQ(b.opaqueRuns, 1u);
  ASSERT_EQ(b.runs.size(), 2u);
  EXPECT_TRUE(b.runs[0].opaque);
  EXPECT_EQ(b.runs[0].count, 18u) << "the high quad, and the low one in two pieces round it";
  EXPECT_FALSE(b.runs[1].opaque);
  const auto& high = b.vertices[0];
  const auto& low = b.vertices[6];
  EXPECT_FLOAT_EQ(high.colour[1], 1) << "the nearest opaque quad first";
  EXPECT_FLOAT_EQ(low.colour[0], 1);
  EXPECT_FLOAT_EQ(high.order, 1);
  float lowArea = 0;
  for (std::size_t v = 6; v + 5 < 18; v += 6) {
    const auto& a = b.vertices[v];
    const auto& d = b.vertices[v + 2];
    EXPECT_FLOAT_EQ(a.order, low.order) << "a piece keeps its quad's depth";
    const float x0 = std::min(a.position[0], d.position[0]);
    const float y0 = std::min(a.position[1], d.position[1]);
    const float x1 = std::max(a.position[0], d.position[0]);
    const float y1 = std::max(a.position[1], d.position[1]);
    EXPECT_TRUE(x1 <= 50 || y1 <= 50) << "a piece under the high quad at " << x0 << ", " << y0;
    lowArea += (x1 - x0) * (y1 - y0);
  }
  EXPECT_FLOAT_EQ(lowArea, 100 * 100 - 50 * 50);
  // What the opaque quads cover is each one's whole box, however it was cut.
  using Edges = std::array<float, 4>;
  EXPECT_EQ(b.opaqueBoxes, (std::vector<Edges>{{0, 0, 100, 100}, {50, 50, 150, 150}}));
  // The veil, cut round the high quad, lies between the two.
  for (std::size_t v = b.runs[1].first; v < b.runs[1].first + b.runs[1].count; ++v) {
    EXPECT_GT(b.vertices[v].order, high.order);
    EXPECT_LT(b.vertices[v].order, low.order);
  }
  EXPECT_FALSE(b.hidesScreen(1080, 1920));
  element("cover", {0, 0}, {1080, 1920}).addComponent<Image>(std::nullopt, Color{0, 0, 1, 1});
  b = build();
  EXPECT_TRUE(b.hidesScreen(1080, 1920));
  ASSERT_EQ(quads(b).size(), 1u) << "everything under it left out";
  element("badge", {10, 10}, {200, 200}).addComponent<Image>(std::nullopt, Color{1, 1, 0, 1});
  b = build();
  EXPECT_GT(quads(b).size(), 2u) << "the cover cut round the badge";
  EXPECT_TRUE(b.hidesScreen(1080, 1920));
}

}  // namespace
