// The interface as triangles: every image and label of the draw list as quads in screen pixels,
// grouped into runs that share one texture, or none (one draw call each). A quad joins an
// earlier run of its texture when nothing drawn in between overlaps it, so quads that share a
// pixel keep the draw list's order and the picture stays the same, with fewer draws.
#pragma once

#include <cstddef>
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
};

struct UiRun {
  const GlyphAtlas* atlas = nullptr;  // set: a text run, the atlas's red channel is coverage
  TexturePtr texture;                 // an image run's picture; null: plain colour
  bool radial = false;                // a quad of the run has a radial fill
  std::size_t first = 0;              // vertices
  std::size_t count = 0;
};

struct UiBatch {
  std::vector<UiVertex> vertices;  // six per quad
  std::vector<UiRun> runs;
  void clear() {
    vertices.clear();
    runs.clear();
  }
};

// A pressed button's picture darkens a little, so a press shows before the click lands.
inline constexpr float kPressedShade = 0.78f;

void buildUiBatch(const std::vector<UiDrawItem>& items, float canvasScale, FontAtlases& fonts,
                  UiBatch& out);

}  // namespace platform::gl
