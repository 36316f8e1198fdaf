// The font behind a glyph atlas: FreeType where it is built in, else the baked atlas file.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/gl/glyph_atlas.h"

#if __has_include(<ft2build.h>)
#include <ft2build.h>
#include FT_FREETYPE_H
// Chooses which half of the file is built: the FreeType one, or the one that reads baked atlases.
#define SPUDRUN_FREETYPE 1
#endif

namespace platform::gl {

namespace {

// Both forms of load() refuse a size outside this range before they open the file.
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

}  // namespace

#ifdef SPUDRUN_FREETYPE

namespace {

FT_Library lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face face(void* p) { return static_cast<FT_Face>(p); }

// FreeType gives these values in 1/64 pixel, so 96 becomes 1.5.
float fromFixed(FT_Pos v) { return static_cast<float>(v) / 64.0f; }

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::load(const std::filesystem::path& font, int pixelSize,
                                             std::string& error, int width) {
  if (pixelSize < kMinPixelSize || pixelSize > kMaxPixelSize) {
    error = "glyph atlas: pixel size " + std::to_string(pixelSize) + " is outside " +
            std::to_string(kMinPixelSize) + ".." + std::to_string(kMaxPixelSize);
    return nullptr;
  }
  std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
  atlas->width_ = width;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = "glyph atlas: FreeType does not start";
    return nullptr;
  }
  // Handed over at once, as the face is below, so that on any later return the atlas's destructor
  // closes what was opened.
  atlas->library_ = library;
  FT_Face f = nullptr;
  if (FT_New_Face(library, font.c_str(), 0, &f) != 0) {
    error = "glyph atlas: cannot read the font " + font.string();
    return nullptr;
  }
  atlas->face_ = f;
  // A width of 0 means the same as the height.
  if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    error = "glyph atlas: the font " + font.string() + " has no size " + std::to_string(pixelSize);
    return nullptr;
  }
  atlas->pixelSize_ = pixelSize;
  atlas->ascender_ = fromFixed(f->size->metrics.ascender);
  atlas->descender_ = fromFixed(f->size->metrics.descender);
  atlas->lineHeight_ = fromFixed(f->size->metrics.height);
  atlas->kerns_ = FT_HAS_KERNING(f);

  // Room for about eight lines to start with, but at least 64 rows: size 4 gives 64, size 32 gives
  // 256 and size 256 gives 2048. place() doubles it from there.
  atlas->height_ = std::min(kMaxHeight, std::max(64, pixelSize * 8));
  atlas->pixels_.assign(static_cast<std::size_t>(atlas->width_ * atlas->height_), 0);
  // Index 0 is the font's missing-glyph box; everything the atlas cannot take falls back to it.
  if (!atlas->rasterise(0, atlas->missing_)) {
    error = "glyph atlas: the font " + font.string() + " cannot draw its missing-glyph box";
    return nullptr;
  }
  // Draws printable ASCII, 0x20 to 0x7E, up front. A character the font lacks takes the missing
  // box, so missing_ has to be ready before this loop.
  for (char32_t c = 0x20; c < 0x7F; ++c) atlas->glyph(c);
  return atlas;
}

void GlyphAtlas::closeFont() {
  // The face belongs to the library, so it has to go first.
  if (face_) FT_Done_Face(face(face_));
  if (library_) FT_Done_FreeType(lib(library_));
  face_ = library_ = nullptr;
}

// Writes out only at the very end, so a false return leaves the caller's glyph as it was.
bool GlyphAtlas::rasterise(char32_t c, Glyph& out) {
  FT_Face f = face(face_);
  if (!f) return false;
  // Code point 0 stands for glyph index 0, the missing-glyph box.
  FT_UInt index = c == 0 ? 0 : FT_Get_Char_Index(f, c);
  // Index 0 for a real code point means the font lacks it. Returning false lets glyph() reuse the
  // stored box instead of packing another copy.
  if (c != 0 && index == 0) return false;
  if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT) != 0) return false;
  if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bmp = f->glyph->bitmap;
  // The picture holds one byte of coverage per pixel, so other bitmap formats are refused. An
  // empty bitmap, such as a space's, passes whatever its mode.
  if (bmp.pixel_mode != FT_PIXEL_MODE_GRAY && bmp.rows > 0) return false;

  Glyph g;
  g.width = static_cast<int>(bmp.width);
  g.height = static_cast<int>(bmp.rows);
  g.bearingX = f->glyph->bitmap_left;
  g.bearingY = f->glyph->bitmap_top;
  g.advance = fromFixed(f->glyph->advance.x);
  g.index = index;
  // An empty bitmap takes no room and leaves the revision alone; only its advance matters.
  if (g.width > 0 && g.height > 0) {
    if (!place(g.width, g.height, g.x, g.y)) return false;
    for (int row = 0; row < g.height; ++row) {
      // The pitch is the step in bytes between rows and can differ from the width, so rows are
      // copied one by one. The target is computed after place(), which may have resized pixels_.
      const unsigned char* src = bmp.buffer + static_cast<std::ptrdiff_t>(row) * bmp.pitch;
      std::uint8_t* dst = pixels_.data() + static_cast<std::size_t>((g.y + row) * width_ + g.x);
      std::memcpy(dst, src, static_cast<std::size_t>(g.width));
    }
    ++revision_;
  }
  out = g;
  return true;
}

float GlyphAtlas::fontKerning(const Glyph& left, const Glyph& right) const {
  FT_Vector delta{0, 0};
  if (!face_ ||
      FT_Get_Kerning(face(face_), left.index, right.index, FT_KERNING_DEFAULT, &delta) != 0)
    return 0;
  return fromFixed(delta.x);
}

#else  // no FreeType: the file is the baker's

std::unique_ptr<GlyphAtlas> GlyphAtlas::load(const std::filesystem::path& font, int pixelSize,
                                             std::string& error, int /*width*/) {
  if (pixelSize < kMinPixelSize || pixelSize > kMaxPixelSize) {
    error = "glyph atlas: pixel size " + std::to_string(pixelSize) + " is outside " +
            std::to_string(kMinPixelSize) + ".." + std::to_string(kMaxPixelSize);
    return nullptr;
  }
  std::ifstream in(font, std::ios::binary);
  if (!in) {
    error = "glyph atlas: cannot read the baked atlases " + font.string();
    return nullptr;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  return readBaked(file, pixelSize, error);
}

void GlyphAtlas::closeFont() {}
// Without a font every new code point fails here, so glyph() answers with the baked missing box
// and place() is never reached.
bool GlyphAtlas::rasterise(char32_t, Glyph&) { return false; }
float GlyphAtlas::fontKerning(const Glyph&, const Glyph&) const { return 0; }

#endif

}  // namespace platform::gl
