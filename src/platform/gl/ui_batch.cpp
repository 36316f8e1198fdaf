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

// The runs being built: each with its quads' vertices and their screen rectangles.
struct Pending {
  UiRun run;
  std::vector<UiVertex> vertices;
  std::vector<Rect> areas;
};

// Quads that share a pixel keep their order; others may change it without changing a pixel.
// Touching counts as sharing, so no edge pixel is ever in doubt.
bool overlap(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

// Only the part inside `clip` is kept; uv and the place inside the element follow the cut. A
// horizontal fill is a cut too, at its share of the width, so no pixel shader has to test it.
// The quad joins the latest run of its texture that nothing drawn since overlaps it, or starts
// one; a radial fill marks its run, which is then drawn with the radial form.
void addQuad(std::vector<Pending>& runs, const GlyphAtlas* atlas, const TexturePtr& texture,
             const Quad& q, const std::optional<Rect>& clip) {
  float lx0 = 0, ly0 = 0, lx1 = 1, ly1 = 1;
  if (clip) {
    const float w = q.x1 - q.x0, h = q.y1 - q.y0;
    if (w <= 0 || h <= 0) return;
    lx0 = std::max(0.0f, (clip->x - q.x0) / w);
    lx1 = std::min(1.0f, (clip->x + clip->width - q.x0) / w);
    ly0 = std::max(0.0f, (clip->y - q.y0) / h);
    ly1 = std::min(1.0f, (clip->y + clip->height - q.y0) / h);
  }
  UiFill fill = q.fill;
  if (fill == UiFill::Horizontal) {
    lx1 = std::min(lx1, q.amount);
    fill = UiFill::None;
  }
  if (!(lx0 < lx1) || !(ly0 < ly1)) return;
  const auto mode = static_cast<float>(static_cast<int>(fill));
  auto v = [&](float lx, float ly) {
    return UiVertex{{q.x0 + (q.x1 - q.x0) * lx, q.y0 + (q.y1 - q.y0) * ly},
                    {q.u0 + (q.u1 - q.u0) * lx, q.v0 + (q.v1 - q.v0) * ly},
                    {q.colour.r, q.colour.g, q.colour.b, q.colour.a},
                    {lx, ly},
                    {mode, q.amount}};
  };
  const UiVertex a = v(lx0, ly0), c = v(lx1, ly0), d = v(lx1, ly1), e = v(lx0, ly1);
  const Rect area{std::min(a.position[0], d.position[0]), std::min(a.position[1], d.position[1]),
                  std::abs(d.position[0] - a.position[0]), std::abs(d.position[1] - a.position[1])};

  Pending* target = nullptr;
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    if (it->run.atlas == atlas && it->run.texture == texture) {
      target = &*it;
      break;
    }
    const auto& areas = it->areas;
    if (std::any_of(areas.begin(), areas.end(), [&](const Rect& r) { return overlap(r, area); }))
      break;
  }
  if (!target) target = &runs.emplace_back(Pending{{atlas, texture}, {}, {}});
  target->run.radial = target->run.radial || fill == UiFill::Radial;
  target->vertices.insert(target->vertices.end(), {a, c, d, a, d, e});
  target->areas.push_back(area);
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

void addImage(std::vector<Pending>& runs, const UiDrawItem& item) {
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
  addQuad(runs, nullptr, texture,
          {r.x, r.y, r.x + r.width, r.y + r.height, uv.x, uv.y, uv.z, uv.w, colour, fillOf(method),
           image.fillAmount()},
          item.clip);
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

void addText(std::vector<Pending>& runs, const UiDrawItem& item, float canvasScale,
             FontAtlases& fonts) {
  GlyphAtlas* found = atlasFor(item, canvasScale, fonts);
  if (!found) return;
  GlyphAtlas& atlas = *found;
  const Text& text = *item.text;
  const float lineHeight = text.fontSize() * canvasScale;
  const auto glyphs = layoutText(atlas, text.text(), item.rect, text.alignment(), lineHeight);
  if (glyphs.empty()) return;
  for (const GlyphQuad& g : glyphs)
    // The atlas's v grows downwards: the quad's bottom edge takes the glyph's bottom row.
    addQuad(runs, &atlas, nullptr,
            {g.x0, g.y0, g.x1, g.y1, g.uv.u0, g.uv.v1, g.uv.u1, g.uv.v0, text.color()}, item.clip);
}

}  // namespace

void buildUiBatch(const std::vector<UiDrawItem>& items, float canvasScale, FontAtlases& fonts,
                  UiBatch& out) {
  out.clear();
  rasteriseAll(items, canvasScale, fonts);
  std::vector<Pending> runs;
  for (const UiDrawItem& item : items) {
    if (item.image) addImage(runs, item);
    if (item.text) addText(runs, item, canvasScale, fonts);
  }
  for (Pending& p : runs) {
    p.run.first = out.vertices.size();
    p.run.count = p.vertices.size();
    out.vertices.insert(out.vertices.end(), p.vertices.begin(), p.vertices.end());
    out.runs.push_back(p.run);
  }
}

}  // namespace platform::gl
