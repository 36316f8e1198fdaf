// spudrun-icon-bake OUTDIR: draws the browser app's icons from the game's own potato (the logo's
// picture on the logo's yellow) at the sizes a phone asks for, as PNG files. `make web` runs it on
// the host, as it runs the font's bake.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/pictures.h"
#include "assets/raster.h"
#include "platform/services/capture.h"

namespace {

using platform::Color;

// The logo scene's background.
constexpr Color kYellow{0.98f, 0.76f, 0.24f, 1};

struct IconFile {
  const char* name;
  int size;
  // Drawing units across the picture: the potato's cell is 64 of them, so a wider field leaves
  // more margin (a maskable icon keeps its picture inside the middle 80 %).
  float field;
  bool rounded;  // corners cut (a favicon, a browser tab); full bleed for launchers that mask
};

constexpr IconFile kFiles[] = {
    {"icon-192.png", 192, 72, false},          {"icon-512.png", 512, 72, false},
    {"icon-maskable-512.png", 512, 92, false}, {"apple-touch-icon.png", 180, 72, false},
    {"favicon-48.png", 48, 64, true},
};

platform::RgbaImage draw(const IconFile& f) {
  platform::Texture t(f.size, f.size);
  assets::Raster r(t, static_cast<float>(f.size) / f.field);
  if (f.rounded)
    r.roundRect(0, 0, f.field, f.field, f.field * 0.22f, kYellow);
  else
    r.rect(0, 0, f.field, f.field, kYellow);
  const float margin = (f.field - 64) / 2;
  assets::drawIcon("Potato", r, margin, margin);
  platform::RgbaImage image(f.size, f.size);
  image.pixels = t.pixels();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: spudrun-icon-bake OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const IconFile& f : kFiles) {
    const auto png = platform::encodePng(draw(f));
    std::ofstream out(dir / f.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (png.empty() || !out) {
      std::fprintf(stderr, "spudrun-icon-bake: cannot write %s\n", (dir / f.name).c_str());
      return 1;
    }
  }
  return 0;
}
