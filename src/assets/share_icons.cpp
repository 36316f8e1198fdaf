/*
 * Pairs icon names with small drawing functions and returns the list; nothing is painted until a
 * caller runs an entry with a raster and the corner its offsets start from. Shapes land in call
 * order, and clear() removes what is already there, so a cut has to come before whatever should
 * survive it.
 */
#include "assets/share_icons.h"

#include "names/icons.h"

namespace assets {

namespace {
const platform::Color kWhite{1, 1, 1, 1};
}  // namespace

std::vector<std::pair<std::string_view, IconDraw>> shareIcons() {
  std::vector<std::pair<std::string_view, IconDraw>> d;
  d.push_back({names::icon::Podium, [](Raster& r, float x, float y) {
                 r.roundRect(x + 22, y + 22, 20, 34, 3, kWhite);
                 r.roundRect(x + 4, y + 34, 19, 22, 3, kWhite);
                 r.roundRect(x + 41, y + 40, 19, 16, 3, kWhite);
                 r.star(x + 32, y + 11, 10, 4.5f, kWhite);
               }});
  d.push_back({names::icon::Copy, [](Raster& r, float x, float y) {
                 r.roundRect(x + 10, y + 8, 30, 38, 5, kWhite);
                 // Hollows the back sheet while it is still alone. Done after the front sheet, the
                 // cut would also take x 24..35, y 18..41 out of that one.
                 r.clear(x + 15, y + 13, 20, 28);
                 r.roundRect(x + 24, y + 18, 30, 38, 5, kWhite);
               }});
  d.push_back({names::icon::Photo, [](Raster& r, float x, float y) {
                 r.roundRect(x + 6, y + 12, 52, 40, 6, kWhite);
                 // Leaves a frame 5 thick; the hills and sun are then drawn into the hole.
                 r.clear(x + 11, y + 17, 42, 30);
                 r.polygon({{x + 13, y + 45},
                            {x + 27, y + 27},
                            {x + 37, y + 39},
                            {x + 42, y + 33},
                            {x + 51, y + 45}},
                           kWhite);
                 r.circle(x + 44, y + 24, 4.5f, kWhite);
               }});
  d.push_back({names::icon::Folder, [](Raster& r, float x, float y) {
                 r.roundRect(x + 6, y + 12, 24, 12, 4, kWhite);
                 // Starts 6 above the tab's lower edge, so the two join without a gap.
                 r.roundRect(x + 6, y + 18, 52, 36, 5, kWhite);
               }});
  return d;
}

}  // namespace assets
