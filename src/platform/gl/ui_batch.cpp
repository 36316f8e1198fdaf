#include "platform/gl/ui_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/gpu_cache.h"
#include "platform/gl/shader_sources.h"
#include "platform/gl/utf8.h"

namespace platform::gl {

namespace {

// Opaque quads smaller than this (screen pixels) hide too little to be worth testing against on
// the CPU; the depth test hides what lies under them.
constexpr float kHidingArea = 24 * 24;
// Opaque quads this wide and tall (pixels) may fill a cell of the sky's bounds.
constexpr float kCoverSide = 32;
// A picture's white core is drawn on its own when it is this wide and tall (pixels) at least.
constexpr float kCoreSide = 12;
// A quad of one colour is cut into at most this many pieces around what covers it.
constexpr std::size_t kMaxPieces = 32;
// The remembered picture regions are forgotten past this many (pictures come and go with scenes).
constexpr std::size_t kMaxRegions = 4096;

struct Quad {
  float x0, y0, x1, y1;  // screen pixels
  float u0, v0, u1, v1;  // at (x0, y0) and (x1, y1)
  Color colour;
  UiFill fill = UiFill::None;
  float amount = 1;
};

// A screen rectangle by its edges: a cut's edges are copies of the edges it was cut along, so
// pieces meet their neighbours exactly.
struct Box {
  float x0, y0, x1, y1;
  Rect rect() const { return {x0, y0, x1 - x0, y1 - y0}; }
  float area() const { return (x1 - x0) * (y1 - y0); }
  // Every pixel centre inside `inner` is inside this one (the edges are the rasteriser's alike).
  bool contains(const Box& inner) const {
    return inner.x0 >= x0 && inner.y0 >= y0 && inner.x1 <= x1 && inner.y1 <= y1;
  }
  bool sharesArea(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// A quad of the frame, in draw order: its corners (bottom left, bottom right, top right, top
// left as the element lies) and its screen rectangle.
struct Piece {
  std::size_t source = 0;  // the quad it comes from, in draw order: its depth
  const GlyphAtlas* atlas = nullptr;
  TexturePtr texture;
  bool radial = false;
  bool opaque = false;  // full alpha over opaque texels
  bool flat = false;    // one colour all over: it may be cut anywhere
  UiVertex a, c, d, e;
  Box box;
  Box whole;  // the box before any cut: what an opaque quad covers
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

// The piece's part inside `b` (which lies inside its box): its corners moved there, their uv
// and place inside the element following. The piece's own edges stay exactly as they were.
Piece part(const Piece& p, const Box& b) {
  const float w = p.d.position[0] - p.a.position[0], h = p.d.position[1] - p.a.position[1];
  auto at = [&](float x, float y) {
    const float fx = w != 0 ? (x - p.a.position[0]) / w : 0;
    const float fy = h != 0 ? (y - p.a.position[1]) / h : 0;
    UiVertex v = p.a;
    v.position[0] = x;
    v.position[1] = y;
    v.uv[0] = p.a.uv[0] + (p.c.uv[0] - p.a.uv[0]) * fx;
    v.uv[1] = p.a.uv[1] + (p.e.uv[1] - p.a.uv[1]) * fy;
    v.local[0] = p.a.local[0] + (p.c.local[0] - p.a.local[0]) * fx;
    v.local[1] = p.a.local[1] + (p.e.local[1] - p.a.local[1]) * fy;
    return v;
  };
  // The box's corners in the piece's own corner order.
  const float xa = w >= 0 ? b.x0 : b.x1, xd = w >= 0 ? b.x1 : b.x0;
  const float ya = h >= 0 ? b.y0 : b.y1, yd = h >= 0 ? b.y1 : b.y0;
  Piece out = p;
  out.a = at(xa, ya);
  out.c = at(xd, ya);
  out.d = at(xd, yd);
  out.e = at(xa, yd);
  out.box = b;
  return out;
}

// `b` less `hole`: up to four bands (below, above, left, right of the hole).
void subtract(const Box& b, const Box& hole, std::vector<Box>& out) {
  const float hx0 = std::max(b.x0, hole.x0), hx1 = std::min(b.x1, hole.x1);
  const float hy0 = std::max(b.y0, hole.y0), hy1 = std::min(b.y1, hole.y1);
  if (hy0 > b.y0) out.push_back({b.x0, b.y0, b.x1, hy0});
  if (b.y1 > hy1) out.push_back({b.x0, hy1, b.x1, b.y1});
  if (hx0 > b.x0) out.push_back({b.x0, hy0, hx0, hy1});
  if (b.x1 > hx1) out.push_back({hx1, hy0, b.x1, hy1});
}

// Only the part inside `clip` is kept; uv and the place inside the element follow the cut. A
// horizontal fill is a cut too, at its share of the width, so no pixel shader has to test it.
// A picture's white core (`core`: x0, y0, x1, y1 inside the element, 0..1) follows as a plain
// opaque quad of the same depth: the picture's own draw then fails the depth test there.
void addQuad(std::vector<Piece>& pieces, const GlyphAtlas* atlas, const TexturePtr& texture,
             const Quad& q, const std::optional<Rect>& clip, bool opaque, bool flat,
             const float* core = nullptr) {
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
                    {mode, q.amount},
                    0};
  };
  Piece p;
  p.atlas = atlas;
  p.texture = texture;
  p.radial = fill == UiFill::Radial;
  p.opaque = opaque && !p.radial;
  p.flat = flat && !p.radial;
  p.a = v(lx0, ly0);
  p.c = v(lx1, ly0);
  p.d = v(lx1, ly1);
  p.e = v(lx0, ly1);
  p.box = {std::min(p.a.position[0], p.d.position[0]), std::min(p.a.position[1], p.d.position[1]),
           std::max(p.a.position[0], p.d.position[0]), std::max(p.a.position[1], p.d.position[1])};
  p.whole = p.box;
  p.source = pieces.empty() ? 0 : pieces.back().source + 1;
  pieces.push_back(p);
  if (!core || p.radial) return;
  const float cx0 = std::max(lx0, core[0]), cx1 = std::min(lx1, core[2]);
  const float cy0 = std::max(ly0, core[1]), cy1 = std::min(ly1, core[3]);
  if ((cx1 - cx0) * std::abs(q.x1 - q.x0) < kCoreSide ||
      (cy1 - cy0) * std::abs(q.y1 - q.y0) < kCoreSide)
    return;
  Piece c = p;
  c.texture = nullptr;
  c.opaque = c.flat = true;
  c.a = v(cx0, cy0);
  c.c = v(cx1, cy0);
  c.d = v(cx1, cy1);
  c.e = v(cx0, cy1);
  c.box = {std::min(c.a.position[0], c.d.position[0]), std::min(c.a.position[1], c.d.position[1]),
           std::max(c.a.position[0], c.d.position[0]), std::max(c.a.position[1], c.d.position[1])};
  c.whole = c.box;
  pieces.push_back(c);
}

// Back to front: a quad inside an opaque quad drawn after it is dropped, a flat one loses the
// parts such quads cover. What an opaque quad covers ends up as its pixels whatever was drawn
// there before, so neither changes the picture.
std::vector<Piece> withoutHidden(std::vector<Piece>& pieces) {
  std::vector<Box> above;  // opaque quads drawn later, the biggest first
  std::vector<Piece> kept;
  std::vector<Box> parts, next;
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    Piece& p = *it;
    if (std::any_of(above.begin(), above.end(), [&](const Box& b) { return b.contains(p.box); }))
      continue;
    const Box box = p.box;
    const bool hides = p.opaque && box.area() >= kHidingArea;
    bool cut = false;
    // Cut away, opaque or not: an opaque quad's hidden parts would fail the depth test, but a
    // software rasteriser tests every one of their pixels to find that out.
    if (p.flat) {
      parts.assign(1, box);
      for (const Box& hole : above) {
        if (parts.size() > kMaxPieces) break;
        next.clear();
        for (const Box& b : parts) {
          const bool covered = b.sharesArea(hole);
          covered ? subtract(b, hole, next) : next.push_back(b);
          cut = cut || covered;
        }
        parts.swap(next);
      }
    }
    if (cut) {
      // Last first, as the pieces are gathered back to front.
      for (auto b = parts.rbegin(); b != parts.rend(); ++b)
        if (b->area() > 0) kept.push_back(part(p, *b));
    } else {
      kept.push_back(std::move(p));
    }
    // Biggest first, so a flat quad's few pieces go round what hides most of it.
    if (hides)
      above.insert(std::upper_bound(above.begin(), above.end(), box,
                                    [](const Box& a, const Box& b) { return a.area() > b.area(); }),
                   box);
  }
  std::reverse(kept.begin(), kept.end());
  return kept;
}

// A blended quad joins the latest blended run of its texture that no blended quad drawn since
// overlaps, or starts one (opaque quads lie beneath or above it by depth); a radial fill marks
// its run, which is then drawn with the radial form. Opaque quads join the one run of their
// texture.
void addToRuns(std::vector<Pending>& runs, const Piece& p) {
  Pending* target = nullptr;
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    if (it->run.atlas == p.atlas && it->run.texture == p.texture && it->run.opaque == p.opaque) {
      target = &*it;
      break;
    }
    if (p.opaque || it->run.opaque) continue;
    const auto& areas = it->areas;
    const Rect area = p.box.rect();
    if (std::any_of(areas.begin(), areas.end(), [&](const Rect& r) { return overlap(r, area); }))
      break;
  }
  if (!target) {
    UiRun run;
    run.atlas = p.atlas;
    run.texture = p.texture;
    run.opaque = p.opaque;
    target = &runs.emplace_back(Pending{run, {}, {}});
  }
  target->run.radial = target->run.radial || p.radial;
  target->vertices.insert(target->vertices.end(), {p.a, p.c, p.d, p.a, p.d, p.e});
  if (!p.opaque) target->areas.push_back(p.box.rect());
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

void addImage(std::vector<Piece>& pieces, PictureRegions& pictures, const UiDrawItem& item) {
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
  const PictureRegions::Region region = pictures.at(texture, uv.x, uv.y, uv.z, uv.w);
  // White texels multiply by one: such a part of a picture draws as its plain colour, with no
  // texture to read (a radial fill keeps the picture's program, which draws the fill).
  if (region.white && method != FillMethod::Radial) texture = nullptr;
  // The white core in the element's own 0..1, where a quad of full alpha shows its plain colour.
  float core[4];
  const bool withCore = texture && region.hasCore && colour.a >= 1 && uv.z != uv.x && uv.w != uv.y;
  if (withCore) {
    const float lx[2] = {(region.core[0] - uv.x) / (uv.z - uv.x),
                         (region.core[2] - uv.x) / (uv.z - uv.x)};
    const float ly[2] = {(region.core[1] - uv.y) / (uv.w - uv.y),
                         (region.core[3] - uv.y) / (uv.w - uv.y)};
    core[0] = std::min(lx[0], lx[1]);
    core[2] = std::max(lx[0], lx[1]);
    core[1] = std::min(ly[0], ly[1]);
    core[3] = std::max(ly[0], ly[1]);
  }
  const Rect& r = item.rect;
  addQuad(pieces, nullptr, texture,
          {r.x, r.y, r.x + r.width, r.y + r.height, uv.x, uv.y, uv.z, uv.w, colour, fillOf(method),
           image.fillAmount()},
          item.clip, region.opaque && colour.a >= 1, region.white, withCore ? core : nullptr);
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

void addText(std::vector<Piece>& pieces, const UiDrawItem& item, float canvasScale,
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
    addQuad(pieces, &atlas, nullptr,
            {g.x0, g.y0, g.x1, g.y1, g.uv.u0, g.uv.v1, g.uv.u1, g.uv.v0, text.color()}, item.clip,
            false, false);
}

// The texels bilinear filtering reads for coordinates from `lo` to `hi` over `size` texels.
std::pair<int, int> footprint(float lo, float hi, int size) {
  const float n = static_cast<float>(size);
  return {static_cast<int>(std::floor(std::min(lo, hi) * n - 0.5f)),
          static_cast<int>(std::floor(std::max(lo, hi) * n - 0.5f)) + 1};
}

int texel(int i, int size, TextureWrap wrap) {
  if (wrap == TextureWrap::Repeat) return ((i % size) + size) % size;
  return std::clamp(i, 0, size - 1);
}

// The biggest rectangle of texels of x0..x1, y0..y1 whose bilinear reads (the texel and the ring
// round it) are all white, as uvs of its texel edges, into `r`.
template <class WhiteAt>
void findCore(int x0, int x1, int y0, int y1, int w, int h, WhiteAt&& whiteAt,
              PictureRegions::Region& r) {
  if (x1 < x0 || y1 < y0) return;
  const int cols = x1 - x0 + 1;
  // Whether each texel's 3 x 3 block is white, row by row, and the run of such texels up to it.
  std::vector<int> height(static_cast<std::size_t>(cols), 0);
  std::vector<std::uint8_t> whiteRow(static_cast<std::size_t>(cols + 2)), above, below;
  auto rowWhite = [&](int y, std::vector<std::uint8_t>& out) {
    out.assign(static_cast<std::size_t>(cols + 2), 0);
    for (int x = x0 - 1; x <= x1 + 1; ++x)
      out[static_cast<std::size_t>(x - x0 + 1)] = whiteAt(x, y)[1];
  };
  rowWhite(y0 - 1, above);
  rowWhite(y0, whiteRow);
  long best = 0;
  for (int y = y0; y <= y1; ++y) {
    rowWhite(y + 1, below);
    for (int c = 0; c < cols; ++c) {
      bool all = true;
      for (int dx = 0; dx < 3 && all; ++dx)
        all = above[static_cast<std::size_t>(c + dx)] &&
              whiteRow[static_cast<std::size_t>(c + dx)] && below[static_cast<std::size_t>(c + dx)];
      height[static_cast<std::size_t>(c)] = all ? height[static_cast<std::size_t>(c)] + 1 : 0;
    }
    // The biggest rectangle under the row's heights, by a stack of rising heights.
    std::vector<int> stack;
    for (int c = 0; c <= cols; ++c) {
      const int hc = c < cols ? height[static_cast<std::size_t>(c)] : 0;
      while (!stack.empty() && height[static_cast<std::size_t>(stack.back())] >= hc) {
        const int top = height[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long area = static_cast<long>(top) * (c - left);
        if (top > 0 && area > best) {
          best = area;
          r.hasCore = true;
          r.core[0] = static_cast<float>(x0 + left) / static_cast<float>(w);
          r.core[2] = static_cast<float>(x0 + c) / static_cast<float>(w);
          r.core[1] = static_cast<float>(y - top + 1) / static_cast<float>(h);
          r.core[3] = static_cast<float>(y + 1) / static_cast<float>(h);
        }
      }
      stack.push_back(c);
    }
    above.swap(whiteRow);
    whiteRow.swap(below);
  }
}

}  // namespace

PictureRegions::Region PictureRegions::at(const TexturePtr& t, float u0, float v0, float u1,
                                          float v1) {
  if (GpuCache::readsAsWhite(t)) return {true, true};
  const int w = t->width(), h = t->height();
  auto [x0, x1] = footprint(u0, u1, w);
  auto [y0, y1] = footprint(v0, v1, h);
  // Smaller mip levels mix in texels from further off: then the whole picture counts.
  if (t->mipmaps || x1 - x0 + 1 >= w) x0 = 0, x1 = w - 1;
  if (t->mipmaps || y1 - y0 + 1 >= h) y0 = 0, y1 = h - 1;
  const Key key{t.get(), t->version(), x0, x1, y0, y1};
  if (auto it = known_.find(key); it != known_.end() && it->second.texture.lock() == t)
    return it->second.region;
  if (known_.size() >= kMaxRegions) known_.clear();

  Region r{true, true};
  const std::vector<std::uint8_t>& px = t->pixels();
  // A texel of the GPU copy (its first row is the picture's last), wrapped as it samples.
  auto whiteAt = [&](int x, int y) {
    const int row = h - 1 - texel(y, h, t->wrap);
    const std::uint8_t* p =
        px.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(texel(x, w, t->wrap))) *
                        4;
    return std::array<bool, 2>{p[3] == 255,
                               p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255};
  };
  for (int y = y0; y <= y1 && (r.opaque || r.white); ++y)
    for (int x = x0; x <= x1; ++x) {
      const auto [opaque, white] = whiteAt(x, y);
      r.opaque = r.opaque && opaque;
      r.white = r.white && white;
    }
  if (!r.white && !t->mipmaps) findCore(x0 + 1, x1 - 1, y0 + 1, y1 - 1, w, h, whiteAt, r);
  known_[key] = {t, r};
  return r;
}

void buildUiBatch(const std::vector<UiDrawItem>& items, float canvasScale, FontAtlases& fonts,
                  PictureRegions& pictures, UiBatch& out) {
  out.clear();
  rasteriseAll(items, canvasScale, fonts);
  std::vector<Piece> pieces;
  for (const UiDrawItem& item : items) {
    if (item.image) addImage(pieces, pictures, item);
    if (item.text) addText(pieces, item, canvasScale, fonts);
  }
  std::vector<Piece> shown = withoutHidden(pieces);
  // Later quads nearer: the last one step above the nearest depth, each earlier one a step more;
  // the parts of one quad share its depth.
  float biggest = 0;
  const std::size_t last = shown.empty() ? 0 : shown.back().source;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    Piece& p = shown[i];
    const auto order = static_cast<float>(last + 1 - p.source);
    for (UiVertex* v : {&p.a, &p.c, &p.d, &p.e}) v->order = order;
    if (!p.opaque) continue;
    // What an opaque quad covers is its whole box, though only the parts left uncovered are
    // drawn: the parts of one quad follow each other.
    const Box& w = p.whole;
    const Piece* before = i > 0 ? &shown[i - 1] : nullptr;
    if (before && before->opaque && before->source == p.source && before->whole.x0 == w.x0 &&
        before->whole.y0 == w.y0 && before->whole.x1 == w.x1 && before->whole.y1 == w.y1)
      continue;
    if (w.x1 - w.x0 >= kCoverSide && w.y1 - w.y0 >= kCoverSide)
      out.opaqueBoxes.push_back({w.x0, w.y0, w.x1, w.y1});
    if (w.area() > biggest) {
      biggest = w.area();
      out.biggestOpaque[0] = w.x0;
      out.biggestOpaque[1] = w.y0;
      out.biggestOpaque[2] = w.x1;
      out.biggestOpaque[3] = w.y1;
    }
  }
  // Opaque quads nearest first, so the depth test spares what they hide; blended ones in order.
  std::vector<Pending> opaque, blended;
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (it->opaque) addToRuns(opaque, *it);
  for (const Piece& p : shown)
    if (!p.opaque) addToRuns(blended, p);
  for (std::vector<Pending>* runs : {&opaque, &blended})
    for (Pending& p : *runs) {
      p.run.first = out.vertices.size();
      p.run.count = p.vertices.size();
      out.vertices.insert(out.vertices.end(), p.vertices.begin(), p.vertices.end());
      out.runs.push_back(p.run);
    }
  out.opaqueRuns = opaque.size();
}

void buildUiBatch(const std::vector<UiDrawItem>& items, float canvasScale, FontAtlases& fonts,
                  UiBatch& out) {
  PictureRegions pictures;
  buildUiBatch(items, canvasScale, fonts, pictures, out);
}

}  // namespace platform::gl
