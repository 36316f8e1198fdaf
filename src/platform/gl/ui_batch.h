// The interface as triangles: every image and label of the draw list as quads in screen pixels,
// grouped into runs that share one texture, or none (one draw call each).
//
// What is hidden is not drawn. A quad of full alpha over opaque texels hides whatever lies
// beneath it: such quads are drawn first, before the world and unblended, each at a depth its
// place in the draw list gives (later nearer), the nearest first; the world then fails the depth
// test beneath them. The blended quads follow the world in the draw list's order, tested against
// that depth, so each shows over what lay beneath it and under what came after it. A quad under
// a later opaque quad is left out, and a quad of one colour (no picture, or a white part of one)
// is cut away where such a quad covers it: the pixels come out the same, for fewer fragments; a
// software rasteriser pays for each one.
//
// A blended quad joins an earlier blended run of its texture when no blended quad drawn in
// between overlaps it, so quads that share a pixel keep their order.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/gl/text_layout.h"
#include "platform/systems/ui.h"

namespace platform::gl {

// Attributes 0..4 of the UI program.
struct UiVertex {
  float position[2];
  float uv[2];
  float colour[4];
  float local[2];  // place inside the element, 0..1 from its bottom left, for fills
  float fill[2];   // mode (UiFill), fraction
  float order;  // depth steps from the nearest: the draw list's last quad 1, each earlier one more
};

struct UiRun {
  const GlyphAtlas* atlas = nullptr;  // set: a text run, the atlas's red channel is coverage
  TexturePtr texture;                 // an image run's picture; null: plain colour
  bool radial = false;                // a quad of the run has a radial fill
  bool opaque = false;                // every quad of full alpha over opaque texels: no blending
  std::size_t first = 0;              // vertices
  std::size_t count = 0;
};

struct UiBatch {
  std::vector<UiVertex> vertices;  // six per quad
  // The opaque runs first (drawn before the world), then the blended ones in order.
  std::vector<UiRun> runs;
  std::size_t opaqueRuns = 0;
  // The biggest opaque quad's edges, screen pixels.
  float biggestOpaque[4] = {0, 0, 0, 0};
  // The edges (x0, y0, x1, y1) of the opaque quads big enough to fill cells of the screen.
  std::vector<std::array<float, 4>> opaqueBoxes;
  void clear() {
    vertices.clear();
    runs.clear();
    opaqueRuns = 0;
    opaqueBoxes.clear();
    std::fill(std::begin(biggestOpaque), std::end(biggestOpaque), 0.0f);
  }
  // True when one opaque quad hides the whole of a screen this big (pixels).
  bool hidesScreen(float width, float height) const {
    return biggestOpaque[0] <= 0 && biggestOpaque[1] <= 0 && biggestOpaque[2] >= width &&
           biggestOpaque[3] >= height;
  }
};

// What a picture holds where a quad reads it, with bilinear filtering's texel around: all
// opaque, and all white (a white texel multiplies by one). Worked out once per texture version
// and texel rectangle.
class PictureRegions {
 public:
  struct Region {
    bool opaque = false;
    bool white = false;
    // The biggest rectangle of the part (uvs u0, v0, u1, v1) that reads only white there: a quad
    // of full alpha draws it as its plain colour, and the picture's own draw skips it.
    bool hasCore = false;
    float core[4] = {0, 0, 0, 0};
  };
  // For the part u0..u1, v0..v1 of the texture, as a quad's uvs give it; a null or empty
  // texture reads as white.
  Region at(const TexturePtr& texture, float u0, float v0, float u1, float v1);

 private:
  // Texture, its version, the first and last texel column and row.
  using Key = std::tuple<const Texture*, std::uint64_t, int, int, int, int>;
  struct Entry {
    std::weak_ptr<const Texture> texture;
    Region region;
  };
  std::map<Key, Entry> known_;
};

// A pressed button's picture darkens a little, so a press shows before the click lands.
inline constexpr float kPressedShade = 0.78f;

void buildUiBatch(const std::vector<UiDrawItem>& items, float canvasScale, FontAtlases& fonts,
                  PictureRegions& pictures, UiBatch& out);
// The same, with the pictures looked at afresh.
void buildUiBatch(const std::vector<UiDrawItem>& items, float canvasScale, FontAtlases& fonts,
                  UiBatch& out);

}  // namespace platform::gl
