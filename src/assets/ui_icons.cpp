#include "assets/ui_icons.h"

namespace assets {

namespace {
const platform::Color kWhite{1, 1, 1, 1};
}  // namespace

std::vector<std::pair<std::string, IconDraw>> uiIcons() {
  std::vector<std::pair<std::string, IconDraw>> d;
  d.push_back({"Disc", [](Raster& r, float x, float y) {
                 r.circle(x + 32, y + 32, 32 - kDiscMargin, kWhite);
               }});
  d.push_back({"Close", [](Raster& r, float x, float y) {
                 r.line(x + 16, y + 16, x + 48, y + 48, 9, kWhite);
                 r.line(x + 48, y + 16, x + 16, y + 48, 9, kWhite);
               }});
  return d;
}

}  // namespace assets
