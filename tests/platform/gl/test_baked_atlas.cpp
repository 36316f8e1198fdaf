// Baked glyph atlases (the browser's text): what the baker writes reads back as the same glyphs,
// pixels and kerning that FreeType drew, characters it was not baked with draw the missing-glyph
// box, and a damaged or foreign file is refused with a message.
#include <gtest/gtest.h>

#include "platform/gl/atlas_fixture.h"
#include "platform/gl/glyph_atlas.h"
#include "platform/gl/utf8.h"

namespace {

using platform::gl::Glyph;
using platform::gl::GlyphAtlas;

using sdltest::glyphPixels;

// As wide as the baker draws them.
std::unique_ptr<GlyphAtlas> fontAtlas(int size) { return sdltest::fontAtlas(size, 1024); }

void expectSameGlyph(const Glyph& a, const Glyph& b, char32_t c) {
  EXPECT_EQ(std::tie(a.x, a.y, a.width, a.height, a.bearingX, a.bearingY, a.index),
            std::tie(b.x, b.y, b.width, b.height, b.bearingX, b.bearingY, b.index))
      << "U+" << std::hex << static_cast<unsigned>(c);
  EXPECT_FLOAT_EQ(a.advance, b.advance);
}

constexpr std::string_view kText = "Tap to PLAY! AVAWAY Ünïcödé 0123456789";

TEST(BakedAtlas, ReadsBackWhatFreeTypeDrew) {
  auto drawn16 = fontAtlas(16);
  auto drawn64 = fontAtlas(64);
  const std::u32string text = platform::gl::decodeUtf8(kText);
  for (char32_t c : text) {
    drawn16->glyph(c);
    drawn64->glyph(c);
  }
  const auto file = GlyphAtlas::bakedFile({drawn16->bake(), drawn64->bake()});
  std::string error;
  for (GlyphAtlas* drawn : {drawn16.get(), drawn64.get()}) {
    auto baked = GlyphAtlas::readBaked(file, drawn->pixelSize(), error);
    ASSERT_TRUE(baked) << error;
    EXPECT_FLOAT_EQ(baked->lineHeight(), drawn->lineHeight());
    EXPECT_FLOAT_EQ(baked->ascender(), drawn->ascender());
    EXPECT_FLOAT_EQ(baked->descender(), drawn->descender());
    EXPECT_EQ(baked->width(), drawn->width());
    for (char32_t c : text) {
      const Glyph& want = drawn->glyph(c);
      const Glyph& got = baked->glyph(c);
      expectSameGlyph(got, want, c);
      EXPECT_EQ(glyphPixels(*baked, got), glyphPixels(*drawn, want));
    }
    // Kerning survives the bake ("AV" and "AW" kern in DejaVu), so measured lines stay as wide.
    EXPECT_NE(baked->kerning(baked->glyph('A'), baked->glyph('V')), 0.0f);
    EXPECT_FLOAT_EQ(baked->measure(kText), drawn->measure(kText));
  }
}

TEST(BakedAtlas, DrawsTheMissingBoxForWhatWasNotBaked) {
  auto drawn = fontAtlas(32);
  std::string error;
  auto baked = GlyphAtlas::readBaked(GlyphAtlas::bakedFile({drawn->bake()}), 32, error);
  ASSERT_TRUE(baked) << error;
  // FreeType would draw these on demand; the baked atlas has only what was baked.
  const Glyph& box = baked->glyph(0);
  for (char32_t c : {U'\u00E9', U'\u0416', U'\u4E2D'}) expectSameGlyph(baked->glyph(c), box, c);
  EXPECT_NE(drawn->glyph(U'\u00E9').index, box.index);
  const std::uint64_t revision = baked->revision();
  baked->glyph(U'\u4E2E');
  EXPECT_EQ(baked->revision(), revision) << "a baked atlas never changes its picture";
}

TEST(BakedAtlas, RefusesDamagedForeignAndMissingSizes) {
  auto drawn = fontAtlas(16);
  const auto file = GlyphAtlas::bakedFile({drawn->bake()});
  struct Case {
    std::vector<std::uint8_t> bytes;
    int size;
    std::string message;
  };
  std::vector<std::uint8_t> cut(file.begin(), file.end() - 100);
  std::vector<std::uint8_t> foreign(file);
  foreign[0] = 'X';
  const Case cases[] = {
      {file, 32, "no baked atlas of size 32"},
      {cut, 16, "no baked atlas of size 16"},
      {foreign, 16, "not a file of baked atlases"},
      {{}, 16, "not a file of baked atlases"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(GlyphAtlas::readBaked(c.bytes, c.size, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
