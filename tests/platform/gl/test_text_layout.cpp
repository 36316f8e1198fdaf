// Where a label's glyphs land: its alignment inside its rectangle, one line per '\n', each line
// as tall as the font size, and the atlas step that serves a size.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gl/text_layout.h"
#include "platform/sdl/font_locator.h"

namespace {

using platform::Rect;
using platform::TextAlign;
using platform::gl::FontAtlases;
using platform::gl::GlyphAtlas;
using platform::gl::GlyphQuad;
using platform::gl::layoutText;

std::unique_ptr<FontAtlases> fonts() {
  std::string error;
  auto path = platform::sdl::locateFont(platform::sdl::fontCandidates(), error);
  EXPECT_TRUE(path) << error;
  auto set = path ? FontAtlases::load(*path, error) : nullptr;
  EXPECT_TRUE(set) << error;
  return set;
}

const Rect kBox{100, 200, 300, 120};

// "H" has no descender and sits on the baseline, so its quad shows where the pen and the
// baseline are.
TEST(TextLayout, AlignmentPlacesTheLineInItsBox) {
  auto set = fonts();
  ASSERT_TRUE(set);
  const float line = 40;
  GlyphAtlas& atlas = set->forLineHeight(line);
  const float s = line / atlas.lineHeight();
  const auto& h = atlas.glyph(U'H');
  const float advance = h.advance * s, bearing = static_cast<float>(h.bearingX) * s;
  const float ascent = atlas.ascender() * s;
  const float right = kBox.x + kBox.width, top = kBox.y + kBox.height;
  struct Case {
    TextAlign align;
    float pen, baseline;
  };
  const float cx = kBox.x + kBox.width / 2, cy = kBox.y + kBox.height / 2;
  const Case cases[] = {
      {TextAlign::UpperLeft, kBox.x, top - ascent},
      {TextAlign::UpperCenter, cx - advance / 2, top - ascent},
      {TextAlign::UpperRight, right - advance, top - ascent},
      {TextAlign::MiddleLeft, kBox.x, cy + line / 2 - ascent},
      {TextAlign::MiddleCenter, cx - advance / 2, cy + line / 2 - ascent},
      {TextAlign::MiddleRight, right - advance, cy + line / 2 - ascent},
      {TextAlign::LowerLeft, kBox.x, kBox.y + line - ascent},
      {TextAlign::LowerCenter, cx - advance / 2, kBox.y + line - ascent},
      {TextAlign::LowerRight, right - advance, kBox.y + line - ascent},
  };
  for (const Case& c : cases) {
    auto quads = layoutText(atlas, "H", kBox, c.align, line);
    ASSERT_EQ(quads.size(), 1u);
    // Line starts are rounded to whole pixels.
    EXPECT_NEAR(quads[0].x0, c.pen + bearing, 1.0) << static_cast<int>(c.align);
    EXPECT_NEAR(quads[0].y0, c.baseline, 1.0) << static_cast<int>(c.align);
  }
}

TEST(TextLayout, LinesFollowEachOtherOneFontSizeApart) {
  auto set = fonts();
  ASSERT_TRUE(set);
  for (float line : {20.0f, 48.0f, 90.0f}) {
    GlyphAtlas& atlas = set->forLineHeight(line);
    // An empty line still takes its place.
    auto quads = layoutText(atlas, "H\nH\n\nH", kBox, TextAlign::UpperLeft, line);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_NEAR(quads[0].y0 - quads[1].y0, line, 1.0);
    EXPECT_NEAR(quads[1].y0 - quads[2].y0, 2 * line, 1.0);
    // Each starts at the left edge again.
    EXPECT_NEAR(quads[0].x0, quads[2].x0, 0.01);
    // A capital fills about three quarters of DejaVu's line.
    const float capital = quads[0].y1 - quads[0].y0;
    EXPECT_NEAR(capital / line, 0.63, 0.06) << line;
  }
  // Windows line ends read as one break.
  GlyphAtlas& atlas = set->forLineHeight(30);
  EXPECT_EQ(layoutText(atlas, "H\r\nH", kBox, TextAlign::UpperLeft, 30).size(), 2u);
  EXPECT_NEAR(layoutText(atlas, "H\r\nH", kBox, TextAlign::UpperLeft, 30)[1].x0,
              layoutText(atlas, "H", kBox, TextAlign::UpperLeft, 30)[0].x0, 0.01);
}

// A centred block of lines sits on the box's middle, whatever its count.
TEST(TextLayout, MiddleAlignmentCentresTheWholeBlock) {
  auto set = fonts();
  ASSERT_TRUE(set);
  GlyphAtlas& atlas = set->forLineHeight(30);
  for (const char* text : {"H", "H\nH", "H\nH\nH"}) {
    auto quads = layoutText(atlas, text, kBox, TextAlign::MiddleCenter, 30);
    const float top = quads.front().y1, bottom = quads.back().y0;
    EXPECT_NEAR((top + bottom) / 2, kBox.y + kBox.height / 2, 6) << text;
  }
}

TEST(TextLayout, NothingToDrawForEmptyTextOrNoHeight) {
  auto set = fonts();
  ASSERT_TRUE(set);
  GlyphAtlas& atlas = set->forLineHeight(30);
  EXPECT_TRUE(layoutText(atlas, "", kBox, TextAlign::MiddleCenter, 30).empty());
  EXPECT_TRUE(layoutText(atlas, "   \n ", kBox, TextAlign::MiddleCenter, 30).empty());
  EXPECT_TRUE(layoutText(atlas, "H", kBox, TextAlign::MiddleCenter, 0).empty());
  EXPECT_TRUE(layoutText(atlas, "H", kBox, TextAlign::MiddleCenter, -5).empty());
  // Broken bytes become the replacement mark, drawn like any glyph.
  EXPECT_EQ(layoutText(atlas, "\xff", kBox, TextAlign::MiddleCenter, 30).size(), 1u);
}

// Small labels get a small atlas and big ones a big one, each within its step's reach.
TEST(TextLayout, AtlasStepsFollowTheSize) {
  auto set = fonts();
  ASSERT_TRUE(set);
  struct Case {
    float line;
    int pixelSize;
  };
  const Case cases[] = {{10, 16}, {21, 16}, {22, 32}, {40, 32}, {60, 64}, {120, 128}, {600, 128}};
  for (const Case& c : cases)
    EXPECT_EQ(set->forLineHeight(c.line).pixelSize(), c.pixelSize) << c.line;
}

// Made ahead, every step is there before any label asks, and asking makes no other atlas.
TEST(TextLayout, AllStepsMadeAheadAreTheOnesLabelsGet) {
  auto set = fonts();
  ASSERT_TRUE(set);
  set->loadAll();
  std::vector<const GlyphAtlas*> made;
  for (const auto& atlas : set->atlases()) {
    ASSERT_TRUE(atlas);
    made.push_back(atlas.get());
  }
  ASSERT_EQ(made.size(), std::size(FontAtlases::kSteps));
  for (std::size_t i = 0; i < made.size(); ++i)
    EXPECT_EQ(made[i]->pixelSize(), FontAtlases::kSteps[i]);
  EXPECT_EQ(&set->forLineHeight(120), made.back());
  EXPECT_EQ(&set->forLineHeight(10), made.front());
  for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(set->atlases()[i].get(), made[i]);
}

}  // namespace
