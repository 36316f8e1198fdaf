#include "platform/gl/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "platform/gl/utf8.h"

namespace platform::gl {

namespace {

// Empty pixels around each glyph, so linear filtering of a scaled label never reads a neighbour.
constexpr int kPadding = 2;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

FT_Library lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face face(void* p) { return static_cast<FT_Face>(p); }

float fromFixed(FT_Pos v) { return static_cast<float>(v) / 64.0f; }

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::load(const std::filesystem::path& font, int pixelSize,
                                             std::string& error) {
  if (pixelSize < kMinPixelSize || pixelSize > kMaxPixelSize) {
    error = "glyph atlas: pixel size " + std::to_string(pixelSize) + " is outside " +
            std::to_string(kMinPixelSize) + ".." + std::to_string(kMaxPixelSize);
    return nullptr;
  }
  std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = "glyph atlas: FreeType does not start";
    return nullptr;
  }
  atlas->library_ = library;
  FT_Face f = nullptr;
  if (FT_New_Face(library, font.c_str(), 0, &f) != 0) {
    error = "glyph atlas: cannot read the font " + font.string();
    return nullptr;
  }
  atlas->face_ = f;
  if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    error = "glyph atlas: the font " + font.string() + " has no size " + std::to_string(pixelSize);
    return nullptr;
  }
  atlas->pixelSize_ = pixelSize;
  atlas->ascender_ = fromFixed(f->size->metrics.ascender);
  atlas->descender_ = fromFixed(f->size->metrics.descender);
  atlas->lineHeight_ = fromFixed(f->size->metrics.height);
  atlas->kerns_ = FT_HAS_KERNING(f);

  atlas->height_ = std::min(kMaxHeight, std::max(64, pixelSize * 8));
  atlas->pixels_.assign(static_cast<std::size_t>(atlas->width_ * atlas->height_), 0);
  // Index 0 is the font's missing-glyph box; everything the atlas cannot take falls back to it.
  if (!atlas->rasterise(0, atlas->missing_)) {
    error = "glyph atlas: the font " + font.string() + " cannot draw its missing-glyph box";
    return nullptr;
  }
  for (char32_t c = 0x20; c < 0x7F; ++c) atlas->glyph(c);
  return atlas;
}

GlyphAtlas::~GlyphAtlas() {
  if (face_) FT_Done_Face(face(face_));
  if (library_) FT_Done_FreeType(lib(library_));
}

const Glyph& GlyphAtlas::glyph(char32_t c) {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (FT_Get_Char_Index(face(face_), c) == 0 || !rasterise(c, g)) g = missing_;
  return glyphs_.emplace(c, g).first->second;
}

bool GlyphAtlas::rasterise(char32_t c, Glyph& out) {
  FT_Face f = face(face_);
  // Code point 0 stands for glyph index 0, the missing-glyph box.
  FT_UInt index = c == 0 ? 0 : FT_Get_Char_Index(f, c);
  if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT) != 0) return false;
  if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bmp = f->glyph->bitmap;
  if (bmp.pixel_mode != FT_PIXEL_MODE_GRAY && bmp.rows > 0) return false;

  Glyph g;
  g.width = static_cast<int>(bmp.width);
  g.height = static_cast<int>(bmp.rows);
  g.bearingX = f->glyph->bitmap_left;
  g.bearingY = f->glyph->bitmap_top;
  g.advance = fromFixed(f->glyph->advance.x);
  g.index = index;
  if (g.width > 0 && g.height > 0) {
    if (!place(g.width, g.height, g.x, g.y)) return false;
    for (int row = 0; row < g.height; ++row) {
      const unsigned char* src = bmp.buffer + static_cast<std::ptrdiff_t>(row) * bmp.pitch;
      std::uint8_t* dst = pixels_.data() + static_cast<std::size_t>((g.y + row) * width_ + g.x);
      std::memcpy(dst, src, static_cast<std::size_t>(g.width));
    }
    ++revision_;
  }
  out = g;
  return true;
}

// Shelf packing: glyphs go left to right in rows as tall as the tallest in them.
bool GlyphAtlas::place(int w, int h, int& x, int& y) {
  if (w + 2 * kPadding > width_) return false;
  if (penX_ + w + 2 * kPadding > width_) {
    penY_ += rowHeight_;
    penX_ = 0;
    rowHeight_ = 0;
  }
  while (penY_ + h + 2 * kPadding > height_) {
    if (height_ >= kMaxHeight) return false;
    // Rows are stored top down, so growing only appends zeroed rows; placed glyphs keep their
    // pixel positions (their uv rectangles change, which is why glyphs store pixels).
    height_ = std::min(kMaxHeight, height_ * 2);
    pixels_.resize(static_cast<std::size_t>(width_ * height_), 0);
    ++revision_;
  }
  x = penX_ + kPadding;
  y = penY_ + kPadding;
  penX_ += w + 2 * kPadding;
  rowHeight_ = std::max(rowHeight_, h + 2 * kPadding);
  return true;
}

float GlyphAtlas::kerning(const Glyph& left, const Glyph& right) const {
  if (!kerns_) return 0;
  FT_Vector delta{0, 0};
  if (FT_Get_Kerning(face(face_), left.index, right.index, FT_KERNING_DEFAULT, &delta) != 0)
    return 0;
  return fromFixed(delta.x);
}

float GlyphAtlas::measure(std::string_view utf8) { return measure(decodeUtf8(utf8)); }

float GlyphAtlas::measure(std::u32string_view line) {
  float width = 0;
  const Glyph* previous = nullptr;
  for (char32_t c : line) {
    const Glyph& g = glyph(c);
    if (previous) width += kerning(*previous, g);
    width += g.advance;
    previous = &g;
  }
  return width;
}

UvRect GlyphAtlas::uv(const Glyph& g) const {
  auto w = static_cast<float>(width_), h = static_cast<float>(height_);
  return {static_cast<float>(g.x) / w, static_cast<float>(g.y) / h,
          static_cast<float>(g.x + g.width) / w, static_cast<float>(g.y + g.height) / h};
}

}  // namespace platform::gl
