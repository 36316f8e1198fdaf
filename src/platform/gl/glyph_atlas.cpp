/*
 * Packs glyph bitmaps into one growing picture, tells where each lies and how far it advances, and
 * writes and reads that state as baked bytes. A code point not yet in the map goes from glyph()
 * through rasterise(), and the result is stored, the missing-glyph box included. Measuring and
 * kerning build on those stored glyphs. An atlas from readBaked() takes its kerning from a table
 * in place of the font. bake() and readBaked() must keep the same order of fields.
 */
#include "platform/gl/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/gl/utf8.h"

namespace platform::gl {

namespace {

// Empty pixels around each glyph, so linear filtering of a scaled label never reads a neighbour.
constexpr int kPadding = 2;

// The baked file: magic, atlas count, then per atlas its byte length and bake().
constexpr char kBakedMagic[8] = {'S', 'P', 'U', 'D', 'F', 'N', 'T', '1'};

// The left index fills the high half, so order matters: (3, 5) gives 0x300000005 and (5, 3) gives
// 0x500000003.
std::uint64_t pairKey(unsigned left, unsigned right) {
  return static_cast<std::uint64_t>(left) << 32 | right;
}

// Little-endian fields, whatever the host.
struct Writer {
  std::vector<std::uint8_t> bytes;
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
  // Copies the bit pattern, so the float reads back exactly as it was.
  void f32(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
  }
  void glyph(char32_t c, const Glyph& g) {
    u32(static_cast<std::uint32_t>(c));
    for (int v : {g.x, g.y, g.width, g.height, g.bearingX, g.bearingY}) i32(v);
    f32(g.advance);
    u32(g.index);
  }
};

// Mirror of Writer. A read past the end returns 0, clears ok and does not advance, and nothing
// sets ok again, so a caller can read a run of fields and test ok once after it.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  bool ok = true;
  std::uint32_t u32() {
    if (at + 4 > bytes.size()) {
      ok = false;
      return 0;
    }
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    at += 4;
    return v;
  }
  int i32() { return static_cast<int>(u32()); }
  float f32() {
    const std::uint32_t bits = u32();
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  std::pair<char32_t, Glyph> glyph() {
    const auto c = static_cast<char32_t>(u32());
    Glyph g;
    for (int* v : {&g.x, &g.y, &g.width, &g.height, &g.bearingX, &g.bearingY}) *v = i32();
    g.advance = f32();
    g.index = u32();
    return {c, g};
  }
};

}  // namespace

GlyphAtlas::~GlyphAtlas() { closeFont(); }

const Glyph& GlyphAtlas::glyph(char32_t c) {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (!rasterise(c, g)) g = missing_;
  // A code point that failed is stored as a copy of the missing box, so it is not tried again.
  // References into an unordered_map survive later inserts; measure() needs that, as it holds the
  // previous glyph while fetching the next.
  return glyphs_.emplace(c, g).first->second;
}

// Shelf packing: glyphs go left to right in rows as tall as the tallest in them.
bool GlyphAtlas::place(int w, int h, int& x, int& y) {
  // Padding goes on both sides, so a 20 by 30 glyph takes a 24 by 34 cell: with the pen at (0, 0)
  // it lands at (2, 2) and the pen moves to x 24. A cell wider than the atlas fits in no row.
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
  if (!baked_) return fontKerning(left, right);
  auto it = kerningPairs_.find(pairKey(left.index, right.index));
  return it == kerningPairs_.end() ? 0 : it->second;
}

float GlyphAtlas::measure(std::string_view utf8) { return measure(decodeUtf8(utf8)); }

float GlyphAtlas::measure(std::u32string_view line) {
  float width = 0;
  const Glyph* previous = nullptr;
  for (char32_t c : line) {
    const Glyph& g = glyph(c);
    // The first glyph has no left neighbour, so only its advance counts; an empty line measures 0.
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

// ---- baked atlases ----------------------------------------------------------------------------

std::vector<std::uint8_t> GlyphAtlas::bake() const {
  Writer w;
  // Only the rows in use: the rest of the picture is empty.
  const int rows = std::min(height_, penY_ + rowHeight_);
  // The size comes first because readBaked() picks the atlas by it.
  w.i32(pixelSize_);
  for (float v : {ascender_, descender_, lineHeight_}) w.f32(v);
  w.i32(width_);
  w.i32(rows);
  // The code point 0 only fills the field; the reader keeps just the glyph.
  w.glyph(0, missing_);
  w.u32(static_cast<std::uint32_t>(glyphs_.size()));
  for (const auto& [c, g] : glyphs_) w.glyph(c, g);
  // Tries every ordered pair of the glyphs held, so the work grows with the square of their
  // number: 95 glyphs make 9025 lookups. Pairs without kerning are left out, since kerning()
  // returns 0 for a pair it does not find.
  std::vector<std::pair<std::uint64_t, float>> pairs;
  if (kerns_)
    for (const auto& [lc, left] : glyphs_)
      for (const auto& [rc, right] : glyphs_)
        if (float k = kerning(left, right); k != 0)
          pairs.emplace_back(pairKey(left.index, right.index), k);
  w.u32(static_cast<std::uint32_t>(pairs.size()));
  for (const auto& [key, k] : pairs) {
    w.u32(static_cast<std::uint32_t>(key >> 32));
    w.u32(static_cast<std::uint32_t>(key & 0xffffffffu));
    w.f32(k);
  }
  w.bytes.insert(w.bytes.end(), pixels_.begin(),
                 pixels_.begin() + static_cast<std::ptrdiff_t>(width_) * rows);
  return w.bytes;
}

std::vector<std::uint8_t> GlyphAtlas::bakedFile(
    const std::vector<std::vector<std::uint8_t>>& atlases) {
  Writer w;
  w.bytes.assign(std::begin(kBakedMagic), std::end(kBakedMagic));
  w.u32(static_cast<std::uint32_t>(atlases.size()));
  for (const auto& a : atlases) {
    // The length lets the reader step over atlases of other sizes without parsing them.
    w.u32(static_cast<std::uint32_t>(a.size()));
    w.bytes.insert(w.bytes.end(), a.begin(), a.end());
  }
  return w.bytes;
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::readBaked(std::span<const std::uint8_t> file, int pixelSize,
                                                  std::string& error) {
  const std::string size = std::to_string(pixelSize);
  if (file.size() < sizeof kBakedMagic ||
      std::memcmp(file.data(), kBakedMagic, sizeof kBakedMagic) != 0) {
    error = "glyph atlas: not a file of baked atlases";
    return nullptr;
  }
  Reader file_r{file, sizeof kBakedMagic};
  const std::uint32_t count = file_r.u32();
  for (std::uint32_t i = 0; i < count && file_r.ok; ++i) {
    const std::uint32_t length = file_r.u32();
    // A record that runs past the end of the file stops the search, which then reports that the
    // size was not found.
    if (!file_r.ok || file_r.at + length > file.size()) break;
    Reader r{file.subspan(file_r.at, length)};
    file_r.at += length;
    if (r.i32() != pixelSize) continue;

    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    atlas->baked_ = true;
    atlas->pixelSize_ = pixelSize;
    atlas->ascender_ = r.f32();
    atlas->descender_ = r.f32();
    atlas->lineHeight_ = r.f32();
    atlas->width_ = r.i32();
    atlas->height_ = r.i32();
    atlas->missing_ = r.glyph().second;
    const std::uint32_t glyphs = r.u32();
    for (std::uint32_t g = 0; g < glyphs && r.ok; ++g) atlas->glyphs_.insert(r.glyph());
    const std::uint32_t pairs = r.u32();
    for (std::uint32_t p = 0; p < pairs && r.ok; ++p) {
      const unsigned left = r.u32(), right = r.u32();
      atlas->kerningPairs_[pairKey(left, right)] = r.f32();
    }
    // With no pairs stored, kerning() returns at once without a lookup.
    atlas->kerns_ = !atlas->kerningPairs_.empty();
    const auto pixels =
        static_cast<std::size_t>(atlas->width_) * static_cast<std::size_t>(atlas->height_);
    // After the pairs there must be exactly width times height bytes, so a short record and an
    // overlong one are both refused. The ok test covers all the reads above.
    if (!r.ok || atlas->width_ <= 0 || atlas->height_ <= 0 || r.at + pixels != r.bytes.size()) {
      error = "glyph atlas: the baked atlas of size " + size + " is damaged";
      return nullptr;
    }
    atlas->pixels_.assign(r.bytes.begin() + static_cast<std::ptrdiff_t>(r.at), r.bytes.end());
    atlas->penY_ = atlas->height_;  // full: nothing more is placed
    atlas->revision_ = 1;
    return atlas;
  }
  error = "glyph atlas: no baked atlas of size " + size;
  return nullptr;
}

}  // namespace platform::gl
