#include "platform/gl/ui_batch.h"

#include <algorithm>

#include "platform/gl/shader_sources.h"
#include "platform/gl/utf8.h"

namespace platform::gl {

namespace {

struct Quad {
  float x0, y0, x1, y1;  // screen pixels
  float u0, v0, u1, v1;  // at (x0, y0) and (x1, y1)
  Color colour;
  UiFill fill = UiFill::None;
  float amount = 1;
};

// Only the part inside `clip` is kept; uv and the place inside the element follow the cut.
void addQuad(UiBatch& b, const Quad& q, const std::optional<Rect>& clip) {
  float lx0 = 0, ly0 = 0, lx1 = 1, ly1 = 1;
  if (clip) {
    const float w = q.x1 - q.x0, h = q.y1 - q.y0;
    if (w <= 0 || h <= 0) return;
    lx0 = std::max(0.0f, (clip->x - q.x0) / w);
    lx1 = std::min(1.0f, (clip->x + clip->width - q.x0) / w);
    ly0 = std::max(0.0f, (clip->y - q.y0) / h);
    ly1 = std::min(1.0f, (clip->y + clip->height - q.y0) / h);
    if (lx0 >= lx1 || ly0 >= ly1) return;
  }
  const auto mode = static_cast<float>(static_cast<int>(q.fill));
  auto v = [&](float lx, float ly) {
    return UiVertex{{q.x0 + (q.x1 - q.x0) * lx, q.y0 + (q.y1 - q.y0) * ly},
                    {q.u0 + (q.u1 - q.u0) * lx, q.v0 + (q.v1 - q.v0) * ly},
                    {q.colour.r, q.colour.g, q.colour.b, q.colour.a},
                    {lx, ly},
                    {mode, q.amount}};
  };
  const UiVertex a = v(lx0, ly0), c = v(lx1, ly0), d = v(lx1, ly1), e = v(lx0, ly1);
  b.vertices.insert(b.vertices.end(), {a, c, d, a, d, e});
}

void startRun(UiBatch& b, const GlyphAtlas* atlas, const TexturePtr& texture) {
  if (!b.runs.empty()) {
    UiRun& last = b.runs.back();
    if (last.atlas == atlas && last.texture == texture) return;
  }
  b.runs.push_back({atlas, texture, b.vertices.size(), 0});
}

void closeRun(UiBatch& b) {
  UiRun& last = b.runs.back();
  last.count = b.vertices.size() - last.first;
}

UiFill fillOf(FillMethod m) {
  switch (m) {
    case FillMethod::Horizontal:
      return UiFill::Horizontal;
    case FillMethod::Radial:
      return UiFill::Radial;
    case FillMethod::None:
      break;
  }
  return UiFill::None;
}

bool pressed(const UiDrawItem& item) {
  const Button* button = item.element->gameObject().getComponent<Button>();
  return button && button->held();
}

void addImage(UiBatch& b, const UiDrawItem& item) {
  const Image& image = *item.image;
  Color colour = image.color();
  if (pressed(item)) {
    colour.r *= kPressedShade;
    colour.g *= kPressedShade;
    colour.b *= kPressedShade;
  }
  if (colour.a <= 0) return;
  const FillMethod method = image.fillMethod();
  if (method != FillMethod::None && image.fillAmount() <= 0) return;
  TexturePtr texture = image.picture() ? image.picture()->texture : nullptr;
  // Picture rectangles count from the texture's bottom left, as the GPU copy does.
  const Vec4 uv = texture ? image.picture()->uvRect() : Vec4{0, 0, 1, 1};
  const Rect& r = item.rect;
  startRun(b, nullptr, texture);
  addQuad(b,
          {r.x, r.y, r.x + r.width, r.y + r.height, uv.x, uv.y, uv.z, uv.w, colour, fillOf(method),
           image.fillAmount()},
          item.clip);
  closeRun(b);
}

GlyphAtlas* atlasFor(const UiDrawItem& item, float canvasScale, FontAtlases& fonts) {
  const Text& text = *item.text;
  if (text.text().empty() || text.color().a <= 0) return nullptr;
  const float lineHeight = text.fontSize() * canvasScale;
  if (!(lineHeight >= 1)) return nullptr;
  return &fonts.forLineHeight(lineHeight);
}

// A new glyph can make the atlas taller, which moves every uv in it: all of the frame's glyphs
// are rasterised before any uv is taken.
void rasteriseAll(const std::vector<UiDrawItem>& items, float canvasScale, FontAtlases& fonts) {
  for (const UiDrawItem& item : items) {
    if (!item.text) continue;
    if (GlyphAtlas* atlas = atlasFor(item, canvasScale, fonts))
      for (char32_t c : decodeUtf8(item.text->text())) atlas->glyph(c);
  }
}

void addText(UiBatch& b, const UiDrawItem& item, float canvasScale, FontAtlases& fonts) {
  GlyphAtlas* found = atlasFor(item, canvasScale, fonts);
  if (!found) return;
  GlyphAtlas& atlas = *found;
  const Text& text = *item.text;
  const float lineHeight = text.fontSize() * canvasScale;
  const auto glyphs = layoutText(atlas, text.text(), item.rect, text.alignment(), lineHeight);
  if (glyphs.empty()) return;
  startRun(b, &atlas, nullptr);
  for (const GlyphQuad& g : glyphs)
    // The atlas's v grows downwards: the quad's bottom edge takes the glyph's bottom row.
    addQuad(b, {g.x0, g.y0, g.x1, g.y1, g.uv.u0, g.uv.v1, g.uv.u1, g.uv.v0, text.color()},
            item.clip);
  closeRun(b);
}

}  // namespace

void buildUiBatch(const std::vector<UiDrawItem>& items, float canvasScale, FontAtlases& fonts,
                  UiBatch& out) {
  out.clear();
  rasteriseAll(items, canvasScale, fonts);
  for (const UiDrawItem& item : items) {
    if (item.image) addImage(out, item);
    if (item.text) addText(out, item, canvasScale, fonts);
  }
}

}  // namespace platform::gl
