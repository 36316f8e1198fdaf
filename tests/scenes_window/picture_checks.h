// What the screenshot tests share: a hidden window to draw in with the renderer's font, the
// folder the pictures are kept in, and checks on the pictures read back.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/capture.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/window.h"
#include "sdl/gl_fixture.h"

namespace screens_test {

// A hidden 540 x 960 window and the font for labels; false with the reason when either is
// missing. Tests skip first when there is no display at all.
struct Screen {
  std::unique_ptr<platform::sdl::Window> window;
  std::filesystem::path font;
};

inline bool openScreen(Screen& s, std::string& error) {
  platform::sdl::WindowConfig config;
  config.hidden = true;
  s.window = sdltest::openTestWindow(config, error);
  if (!s.window) return false;
  auto font = platform::sdl::locateFont(platform::sdl::fontCandidates(), error);
  if (!font) return false;
  s.font = *font;
  return true;
}

// "screens/" in the build folder, where the pictures are kept for a person to look at.
inline std::filesystem::path screensFolder() {
  const char* bin = std::getenv("SPUDRUN_BINARY_DIR");
  const std::filesystem::path out = std::filesystem::path(bin ? bin : ".") / "screens";
  std::filesystem::create_directories(out);
  return out;
}

// How many of 32 steps per channel the picture uses, sampling every other pixel: a flat or a
// half-drawn frame has few.
inline std::size_t distinctColours(const platform::RgbaImage& img) {
  std::set<int> seen;
  for (int y = 0; y < img.height; y += 2)
    for (int x = 0; x < img.width; x += 2) {
      auto p = img.at(x, y);
      seen.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  return seen.size();
}

}  // namespace screens_test
