/*
 * Returns named drawing functions for a caller to run later, each painting one icon from the
 * corner it is given. Both browse arrows come from one point list, and the coloured icons rely on
 * painting order, since later shapes cover earlier ones.
 */
#include "assets/shop_icons.h"

#include "assets/mesh_kit.h"
#include "names/icons.h"

namespace assets {

namespace {
const platform::Color kWhite{1, 1, 1, 1};

// A chevron pointing left, or mirrored to point right.
void arrow(Raster& r, float x, float y, bool right) {
  std::vector<platform::Vec2> points = {{42, 8}, {16, 32}, {42, 56}, {50, 48}, {32, 32}, {50, 16}};
  // Mirrors inside a cell 64 wide: the tip at x = 16 moves to 64 - 16 = 48, so both arrows keep
  // the same margins.
  for (auto& p : points) p = {x + (right ? 64 - p.x : p.x), y + p.y};
  r.polygon(points, kWhite);
}

}  // namespace

std::vector<std::pair<std::string_view, IconDraw>> shopIcons() {
  std::vector<std::pair<std::string_view, IconDraw>> d;
  d.push_back({names::icon::ArrowLeft, [](Raster& r, float x, float y) { arrow(r, x, y, false); }});
  d.push_back({names::icon::ArrowRight, [](Raster& r, float x, float y) { arrow(r, x, y, true); }});
  d.push_back({names::icon::Tick, [](Raster& r, float x, float y) {
                 r.circle(x + 32, y + 32, 29, rgb(60, 190, 70));
                 r.line(x + 17, y + 33, x + 28, y + 44, 7, kWhite);
                 // Starts beside the first stroke's end, so the overlap closes the corner.
                 r.line(x + 27, y + 44, x + 47, y + 21, 7, kWhite);
               }});
  d.push_back(
      {names::icon::Film, [](Raster& r, float x, float y) {
         r.roundRect(x + 6, y + 16, 38, 32, 6, kWhite);
         r.polygon({{x + 44, y + 32}, {x + 60, y + 20}, {x + 60, y + 44}}, kWhite);
         // Painted after the white body, or the body would hide it.
         r.polygon({{x + 19, y + 23}, {x + 33, y + 32}, {x + 19, y + 41}}, rgb(140, 80, 220));
       }});
  d.push_back({names::icon::GiftBox, [](Raster& r, float x, float y) {
                 const auto red = rgb(230, 50, 70), gold = rgb(255, 205, 60);
                 r.rect(x + 10, y + 28, 44, 30, red);
                 r.rect(x + 6, y + 18, 52, 12, shade(red, 1.15f));
                 // Runs from the lid's top at 18 to the box's bottom at 58, so it must follow both
                 // reds. Its middle, x = 32, is also the axis the two bow loops mirror about.
                 r.rect(x + 28, y + 18, 8, 40, gold);
                 r.ellipse(x + 23, y + 13, 9, 6, gold, 25);
                 r.ellipse(x + 41, y + 13, 9, 6, gold, -25);
               }});
  return d;
}

}  // namespace assets
