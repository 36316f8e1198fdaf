// spudrun-font-bake OUT [FONT]: rasterises the interface font's characters at every size step
// into one file of baked atlases, for front ends without FreeType (the browser). FONT defaults
// to the font the desktop finds.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gl/glyph_atlas.h"
#include "platform/gl/text_layout.h"
#include "platform/sdl/font_locator.h"
#include "platform/services/files.h"

namespace {

// What the game's texts and the long dates of the common Latin-script languages need.
std::vector<char32_t> bakedCharacters() {
  std::vector<char32_t> chars;
  for (char32_t c = 0x20; c < 0x7F; ++c) chars.push_back(c);
  for (char32_t c = 0xA0; c <= 0x17F; ++c) chars.push_back(c);
  for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022',
                     U'\u2026', U'\u20AC', U'\u2190', U'\u2191', U'\u2192', U'\u2193'})
    chars.push_back(c);
  return chars;
}

// Wide enough that the largest step stays under the atlas's greatest height.
constexpr int kBakedWidth = 2048;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: spudrun-font-bake OUT [FONT]\n", stderr);
    return 2;
  }
  std::string error;
  std::filesystem::path font;
  if (argc == 3) {
    font = argv[2];
  } else if (auto found = platform::sdl::locateFont(platform::sdl::fontCandidates(), error)) {
    font = *found;
  } else {
    std::fprintf(stderr, "spudrun-font-bake: %s\n", error.c_str());
    return 1;
  }
  std::vector<std::vector<std::uint8_t>> atlases;
  for (int step : platform::gl::FontAtlases::kSteps) {
    auto atlas = platform::gl::GlyphAtlas::load(font, step, error, kBakedWidth);
    if (!atlas) {
      std::fprintf(stderr, "spudrun-font-bake: %s\n", error.c_str());
      return 1;
    }
    for (char32_t c : bakedCharacters()) atlas->glyph(c);
    atlases.push_back(atlas->bake());
  }
  const auto file = platform::gl::GlyphAtlas::bakedFile(atlases);
  if (!platform::writeFileAtomically(argv[1], file, error)) {
    std::fprintf(stderr, "spudrun-font-bake: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
