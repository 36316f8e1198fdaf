// The interface as triangles: every image and label of the draw list, in order, as quads in
// screen pixels, grouped into runs (one draw call each). A run holds one picture and one glyph
// atlas at once, and a plain colour needs neither, so a run only ends where a quad needs a
// second picture or a second atlas; the quads keep their order, and so the look.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/gl/text_layout.h"
#include "platform/ui.h"

namespace platform::gl {

// Attributes 0..5 of the UI program.
struct UiVertex {
  float position[2];
  float uv[2];
  float colour[4];
  float local[2];  // place inside the element, 0..1 from its bottom left, for fills
  float fill[2];   // mode (UiFill), fraction
  float source;    // UiSource
};

struct UiRun {
  const GlyphAtlas* atlas = nullptr;  // the glyphs' atlas (its red channel is coverage), if any
  TexturePtr texture;                 // the images' picture, if any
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
