// The system's interface font and atlases of it, for the tests of glyph atlases drawn by FreeType
// and of the baked ones read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/glyph_atlas.h"
#include "platform/sdl/font_locator.h"

namespace sdltest {

// A failure naming the fonts looked for when there is none.
inline std::filesystem::path systemFont() {
  std::string error;
  auto path = platform::sdl::locateFont(platform::sdl::fontCandidates(), error);
  EXPECT_TRUE(path) << error;
  return path.value_or("");
}

// The system font at `size` pixels in an atlas `width` wide; a failure when it does not load.
inline std::unique_ptr<platform::gl::GlyphAtlas> fontAtlas(
    int size, int width = platform::gl::GlyphAtlas::kWidth) {
  std::string error;
  auto atlas = platform::gl::GlyphAtlas::load(systemFont(), size, error, width);
  EXPECT_TRUE(atlas) << error;
  return atlas;
}

// The glyph's pixels in the atlas, row by row.
inline std::vector<std::uint8_t> glyphPixels(const platform::gl::GlyphAtlas& atlas,
                                             const platform::gl::Glyph& g) {
  std::vector<std::uint8_t> out;
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x)
      out.push_back(atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)]);
  return out;
}

}  // namespace sdltest
