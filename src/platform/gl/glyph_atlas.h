// Glyphs of one font at one pixel size, rasterised by FreeType into a single-channel picture
// that the renderer uploads as a texture. Glyphs are added when first asked for, so any text
// the device's language brings can be drawn; the picture grows downwards when it fills up.
//
// Where there is no FreeType (the browser), atlases come baked: a host tool rasterises a fixed
// set of characters at every size step into one file (bake()), and load() reads that file in
// place of a font. A baked atlas draws the missing-glyph box for anything it was not baked with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::gl {

struct Glyph {
  // Where the glyph's coverage lies in the atlas, in pixels from the top-left corner.
  int x = 0, y = 0, width = 0, height = 0;
  // From the pen position on the baseline to the bitmap's top-left corner, y up.
  int bearingX = 0, bearingY = 0;
  float advance = 0;   // pixels to the next pen position
  unsigned index = 0;  // the font's glyph index, for kerning
};

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class GlyphAtlas {
 public:
  // `font` is a font file, or without FreeType a file of baked atlases (then `width` is unused).
  static std::unique_ptr<GlyphAtlas> load(const std::filesystem::path& font, int pixelSize,
                                          std::string& error, int width = kWidth);
  // The atlas as drawn so far, with its kerning pairs, in the form bakedFile() joins up.
  std::vector<std::uint8_t> bake() const;
  // One file of baked atlases, one per size; readBaked() takes the one of `pixelSize` back out.
  static std::vector<std::uint8_t> bakedFile(const std::vector<std::vector<std::uint8_t>>& atlases);
  static std::unique_ptr<GlyphAtlas> readBaked(std::span<const std::uint8_t> file, int pixelSize,
                                               std::string& error);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph of a code point, rasterised on first use. A code point the font lacks gets the
  // font's missing-glyph box; once the atlas is at its largest, new ones get that box too.
  const Glyph& glyph(char32_t c);
  // Extra advance between two glyphs, in pixels (usually 0 or negative).
  float kerning(const Glyph& left, const Glyph& right) const;
  // Width in pixels of one line of text (UTF-8 or code points), advances and kerning included.
  float measure(std::string_view utf8);
  float measure(std::u32string_view line);

  UvRect uv(const Glyph& g) const;
  int pixelSize() const { return pixelSize_; }
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }  // negative: below the baseline
  float lineHeight() const { return lineHeight_; }

  int width() const { return width_; }
  int height() const { return height_; }
  // Rows top to bottom, one byte of coverage per pixel, no row padding.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Changes whenever pixels() does; the renderer re-uploads when it differs from its copy.
  std::uint64_t revision() const { return revision_; }

  static constexpr int kWidth = 512;
  static constexpr int kMaxHeight = 4096;

 private:
  GlyphAtlas() = default;
  // The font's part (FreeType, or nothing for a baked atlas).
  bool rasterise(char32_t c, Glyph& out);
  float fontKerning(const Glyph& left, const Glyph& right) const;
  void closeFont();
  bool place(int w, int h, int& x, int& y);

  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  int pixelSize_ = 0;
  float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
  bool kerns_ = false;

  int width_ = kWidth, height_ = 0;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t revision_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  Glyph missing_;
  // Baked atlases: the pairs with a kerning, keyed by left << 32 | right glyph index.
  bool baked_ = false;
  std::unordered_map<std::uint64_t, float> kerningPairs_;
};

}  // namespace platform::gl
