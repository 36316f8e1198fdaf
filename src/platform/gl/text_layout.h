// Where the glyphs of a label go: lines split at '\n', each as tall as the label's font size
// (the line height), placed in the label's rectangle by its alignment. No wrapping.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/glyph_atlas.h"
#include "platform/systems/ui.h"

namespace platform::gl {

struct GlyphQuad {
  // Screen pixels, origin at the bottom left.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  UvRect uv;  // v0 is the glyph's top row, as the atlas keeps it
};

// `lineHeight` in pixels; the atlas's glyphs are scaled to it.
std::vector<GlyphQuad> layoutText(GlyphAtlas& atlas, std::string_view utf8, const Rect& box,
                                  TextAlign align, float lineHeight);

// One atlas per size step of the interface font, made when a label first needs that step, so
// small labels do not sample a big atlas down (blurred) nor big ones a small atlas up.
class FontAtlases {
 public:
  static constexpr int kSteps[] = {16, 32, 64, 128};

  // Loads the smallest step at once, so a font that cannot be read is known at start.
  static std::unique_ptr<FontAtlases> load(const std::filesystem::path& font, std::string& error);
  // Makes every step's atlas now (each step is tried once), so no frame waits for one later;
  // the desktop start does this on a worker while its window opens.
  void loadAll();
  // The atlas to draw a line of this many pixels with.
  GlyphAtlas& forLineHeight(float pixels);
  // Atlases made so far, smallest first (unmade steps are null).
  const std::vector<std::unique_ptr<GlyphAtlas>>& atlases() const { return atlases_; }

 private:
  explicit FontAtlases(std::filesystem::path font) : font_(std::move(font)) {}
  void loadStep(std::size_t step);
  std::filesystem::path font_;
  float lineToPixelSize_ = 1;  // the font's line height over its pixel size (DejaVu: ~1.16)
  std::vector<std::unique_ptr<GlyphAtlas>> atlases_;
  std::vector<bool> tried_;
};

}  // namespace platform::gl
