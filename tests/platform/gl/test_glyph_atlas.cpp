// The interface font: found on the system, rasterised into an atlas that grows as new glyphs
// come and never lets two glyphs share pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/gl/atlas_fixture.h"
#include "platform/gl/glyph_atlas.h"
#include "platform/sdl/font_locator.h"
#include "support/env_override.h"
#include "support/scratch_dir.h"

namespace {

using sdltest::fontAtlas;
using sdltest::glyphPixels;
using sdltest::systemFont;
using testing_support::EnvOverride;
using testing_support::ScratchDir;

using platform::gl::Glyph;
using platform::gl::GlyphAtlas;

bool overlap(const Glyph& a, const Glyph& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(FontLocator, TakesFirstReadableFileAndExplainsAMiss) {
  ScratchDir scratch;
  const auto& dir = scratch.path();
  std::filesystem::create_directories(dir / "DejaVuSans-Bold.ttf");  // a folder, not a font
  std::ofstream(dir / "real.ttf") << "x";
  std::string error;
  auto found = platform::sdl::locateFont(
      {dir / "absent.ttf", dir / "DejaVuSans-Bold.ttf", dir / "real.ttf"}, error);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, dir / "real.ttf");

  auto missing =
      platform::sdl::locateFont({dir / "absent.ttf", dir / "DejaVuSans-Bold.ttf"}, error);
  EXPECT_FALSE(missing);
  EXPECT_NE(error.find("DejaVu Sans Bold"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
  EXPECT_NE(error.find((dir / "absent.ttf").string()), std::string::npos) << error;
}

TEST(FontLocator, SearchesXdgFoldersFirstAndSkipsRelativeOnes) {
  EnvOverride xdg("XDG_DATA_DIRS", "/opt/spud/share:relative/share::/usr/share");
  auto candidates = platform::sdl::fontCandidates();
  ASSERT_FALSE(candidates.empty());
  EXPECT_EQ(candidates.front(), "/opt/spud/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  int usrShareDebian = 0;
  for (const auto& c : candidates) {
    EXPECT_TRUE(c.is_absolute()) << c;
    usrShareDebian += c == "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  }
  EXPECT_EQ(usrShareDebian, 1);
}

TEST(GlyphAtlas, RefusesBadFontsAndSizes) {
  ScratchDir scratch;
  const auto junk = scratch / "not_a_font.ttf";
  std::ofstream(junk) << "this is not a font";
  struct Case {
    std::filesystem::path path;
    int size;
    const char* mention;
  };
  const Case cases[] = {
      {junk, 32, "cannot read the font"},
      {"/nonexistent/DejaVuSans-Bold.ttf", 32, "cannot read the font"},
      {systemFont(), 0, "pixel size"},
      {systemFont(), 100000, "pixel size"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(GlyphAtlas::load(c.path, c.size, error)) << c.path;
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

TEST(GlyphAtlas, GlyphsHaveMetricsAndInkWhereTheySay) {
  auto atlas = fontAtlas(32);
  ASSERT_TRUE(atlas);
  EXPECT_GT(atlas->ascender(), 20);
  EXPECT_LT(atlas->descender(), 0);
  EXPECT_GT(atlas->lineHeight(), atlas->ascender());

  const Glyph& a = atlas->glyph(U'A');
  EXPECT_GT(a.width, 10);
  EXPECT_GT(a.height, 15);
  EXPECT_GT(a.bearingY, 15);  // a capital stands on the baseline
  EXPECT_GT(a.advance, 15);
  auto ink = glyphPixels(*atlas, a);
  EXPECT_GT(*std::max_element(ink.begin(), ink.end()), 200);
  // The pixel row just above the glyph is padding.
  for (int x = a.x; x < a.x + a.width; ++x)
    EXPECT_EQ(atlas->pixels()[static_cast<std::size_t>((a.y - 1) * atlas->width() + x)], 0);

  const Glyph& space = atlas->glyph(U' ');
  EXPECT_EQ(space.width, 0);
  EXPECT_GT(space.advance, 5);

  const Glyph& p = atlas->glyph(U'p');
  EXPECT_GT(p.height, p.bearingY);  // the descender goes below the baseline

  // Advances and kerning add up; an empty text is no width at all.
  const Glyph& v = atlas->glyph(U'V');
  EXPECT_FLOAT_EQ(atlas->measure("AV"), a.advance + atlas->kerning(a, v) + v.advance);
  EXPECT_FLOAT_EQ(atlas->measure(""), 0);
}

TEST(GlyphAtlas, UnknownCodePointsShowTheMissingBoxWithoutNewPixels) {
  auto atlas = fontAtlas(24);
  ASSERT_TRUE(atlas);
  const Glyph first = atlas->glyph(U'\uE000');  // private use: no font has it
  auto revision = atlas->revision();
  const Glyph second = atlas->glyph(U'\uE123');
  EXPECT_EQ(atlas->revision(), revision);
  EXPECT_EQ(first.x, second.x);
  EXPECT_EQ(first.y, second.y);
  EXPECT_GT(first.width, 0);  // the box is drawn, not left blank
  // Broken UTF-8 measures as replacement characters, one per bad byte here.
  EXPECT_FLOAT_EQ(atlas->measure("\xFF\xFF"), 2 * atlas->glyph(U'\uFFFD').advance);
}

TEST(GlyphAtlas, GrowsWithoutMovingOrSpoilingEarlierGlyphs) {
  auto atlas = fontAtlas(40);
  ASSERT_TRUE(atlas);
  const Glyph a = atlas->glyph(U'A');
  const auto inkBefore = glyphPixels(*atlas, a);
  const int heightBefore = atlas->height();

  // Latin, Greek and Cyrillic letters: far more than the first page holds at this size.
  std::vector<char32_t> added;
  for (char32_t c = 0xC0; c < 0x250; ++c) added.push_back(c);
  for (char32_t c = 0x391; c < 0x3CA; ++c) added.push_back(c);
  for (char32_t c = 0x410; c < 0x450; ++c) added.push_back(c);
  for (char32_t c : added) atlas->glyph(c);

  EXPECT_GT(atlas->height(), heightBefore);
  EXPECT_LE(atlas->height(), GlyphAtlas::kMaxHeight);
  EXPECT_EQ(atlas->pixels().size(), static_cast<std::size_t>(atlas->width() * atlas->height()));
  const Glyph& again = atlas->glyph(U'A');
  EXPECT_EQ(again.x, a.x);
  EXPECT_EQ(again.y, a.y);
  EXPECT_EQ(glyphPixels(*atlas, again), inkBefore);
  auto uv = atlas->uv(again);
  EXPECT_FLOAT_EQ(uv.v1, float(again.y + again.height) / float(atlas->height()));
}

TEST(GlyphAtlas, NoTwoGlyphsShareAPixelEvenWhenFull) {
  // At the largest size the atlas fills up long before the printable ASCII range is done.
  for (int size : {16, 256}) {
    auto atlas = fontAtlas(size);
    ASSERT_TRUE(atlas);
    std::vector<Glyph> placed;
    const Glyph missing = atlas->glyph(U'\uE000');
    for (char32_t c = 0x21; c < 0x7F; ++c) {
      const Glyph& g = atlas->glyph(c);
      EXPECT_LE(g.x + g.width, atlas->width());
      EXPECT_LE(g.y + g.height, atlas->height());
      if (g.x == missing.x && g.y == missing.y) continue;
      for (const Glyph& other : placed)
        EXPECT_FALSE(overlap(g, other)) << size << " px, " << char(c);
      placed.push_back(g);
    }
    if (size == 256) {
      EXPECT_EQ(atlas->height(), GlyphAtlas::kMaxHeight);
      EXPECT_LT(placed.size(), 94u) << "expected the atlas to run out at 256 px";
    }
  }
}

}  // namespace
