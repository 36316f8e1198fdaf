/*
 * Turns a label's text into screen rectangles with atlas uvs, and chooses which size of atlas
 * supplies the glyphs. Layout has y growing upwards: the text is split into lines, the top of the
 * block is set in the box, then a pen walks along each line. Atlas metrics are in the atlas's own
 * pixels, so one scale brings them to the wanted line height. The atlas set must load its smallest
 * step to exist at all, which makes that step the last fallback for every size.
 */
#include "platform/gl/text_layout.h"

#include <cmath>

#include "platform/gl/utf8.h"

namespace platform::gl {

namespace {

enum class Horizontal { Left, Centre, Right };
enum class Vertical { Top, Middle, Bottom };

Horizontal horizontal(TextAlign a) {
  switch (a) {
    case TextAlign::UpperLeft:
    case TextAlign::MiddleLeft:
    case TextAlign::LowerLeft:
      return Horizontal::Left;
    case TextAlign::UpperRight:
    case TextAlign::MiddleRight:
    case TextAlign::LowerRight:
      return Horizontal::Right;
    default:
      return Horizontal::Centre;
  }
}

Vertical vertical(TextAlign a) {
  switch (a) {
    case TextAlign::UpperLeft:
    case TextAlign::UpperCenter:
    case TextAlign::UpperRight:
      return Vertical::Top;
    case TextAlign::LowerLeft:
    case TextAlign::LowerCenter:
    case TextAlign::LowerRight:
      return Vertical::Bottom;
    default:
      return Vertical::Middle;
  }
}

// Even empty text gives one line, and a closing '\n' adds an empty one that counts towards the
// block's height. A '\r' is dropped wherever it stands, so "a\r\nb" gives "a" and "b".
std::vector<std::u32string> splitLines(std::string_view utf8) {
  std::vector<std::u32string> lines(1);
  for (char32_t c : decodeUtf8(utf8)) {
    if (c == U'\n')
      lines.emplace_back();
    else if (c != U'\r')
      lines.back().push_back(c);
  }
  return lines;
}

}  // namespace

std::vector<GlyphQuad> layoutText(GlyphAtlas& atlas, std::string_view utf8, const Rect& box,
                                  TextAlign align, float lineHeight) {
  std::vector<GlyphQuad> out;
  // The negated test turns away a NaN height as well as zero and below.
  if (!(lineHeight > 0) || atlas.lineHeight() <= 0) return out;
  const float scale = lineHeight / atlas.lineHeight();
  const std::vector<std::u32string> lines = splitLines(utf8);
  const float block = lineHeight * static_cast<float>(lines.size());
  float top = box.y + box.height;
  switch (vertical(align)) {
    case Vertical::Top:
      break;
    case Vertical::Middle:
      // For a box from y 100 to 140 and two lines of 10, the block is 20 and top is 100 + (40 +
      // 20) / 2 = 130: the text fills 130 down to 110, with 10 free on either side.
      top = box.y + (box.height + block) * 0.5f;
      break;
    case Vertical::Bottom:
      top = box.y + block;
      break;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u32string& line = lines[i];
    // Whole pixels for each line's start keep unscaled text crisp.
    const float baseline =
        std::round(top - lineHeight * static_cast<float>(i) - atlas.ascender() * scale);
    const float width = atlas.measure(line) * scale;
    float pen = box.x;
    switch (horizontal(align)) {
      case Horizontal::Left:
        break;
      case Horizontal::Centre:
        pen = box.x + (box.width - width) * 0.5f;
        break;
      case Horizontal::Right:
        pen = box.x + box.width - width;
        break;
    }
    pen = std::round(pen);
    const Glyph* previous = nullptr;
    for (char32_t c : line) {
      const Glyph& g = atlas.glyph(c);
      if (previous) pen += atlas.kerning(*previous, g) * scale;
      // A glyph without area, such as a space, makes no quad but still moves the pen below.
      if (g.width > 0 && g.height > 0) {
        GlyphQuad q;
        q.x0 = pen + static_cast<float>(g.bearingX) * scale;
        q.y1 = baseline + static_cast<float>(g.bearingY) * scale;
        q.x1 = q.x0 + static_cast<float>(g.width) * scale;
        q.y0 = q.y1 - static_cast<float>(g.height) * scale;
        q.uv = atlas.uv(g);
        out.push_back(q);
      }
      pen += g.advance * scale;
      previous = &g;
    }
  }
  return out;
}

std::unique_ptr<FontAtlases> FontAtlases::load(const std::filesystem::path& font,
                                               std::string& error) {
  std::unique_ptr<FontAtlases> set(new FontAtlases(font));
  auto first = GlyphAtlas::load(font, kSteps[0], error);
  if (!first) return nullptr;
  set->lineToPixelSize_ = first->lineHeight() / static_cast<float>(first->pixelSize());
  set->atlases_.resize(std::size(kSteps));
  set->tried_.assign(std::size(kSteps), false);
  set->atlases_[0] = std::move(first);
  return set;
}

void FontAtlases::loadStep(std::size_t step) {
  // A step that failed once is not tried again, so a bad size costs one load and not one for each
  // label.
  if (atlases_[step] || tried_[step]) return;
  tried_[step] = true;
  std::string ignored;
  atlases_[step] = GlyphAtlas::load(font_, kSteps[step], ignored);
}

void FontAtlases::loadAll() {
  for (std::size_t step = 0; step < std::size(kSteps); ++step) loadStep(step);
}

GlyphAtlas& FontAtlases::forLineHeight(float pixels) {
  // With a ratio of 1.16, a 40 pixel line needs size 34.5: step 16 reaches only 18.4, step 32
  // reaches 36.8 and is taken.
  const float size = pixels / lineToPixelSize_;
  std::size_t step = 0;
  // A little scaling up is invisible; it saves a whole atlas for a label just over a step.
  while (step + 1 < std::size(kSteps) && static_cast<float>(kSteps[step]) * 1.15f < size) ++step;
  // A step that will not load falls back to the nearest smaller one that did.
  for (std::size_t s = step + 1; s-- > 0;) {
    loadStep(s);
    if (atlases_[s]) return *atlases_[s];
  }
  return *atlases_[0];
}

}  // namespace platform::gl
