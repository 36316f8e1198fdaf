/*
 * Supplies the general interface icons as names paired with drawing functions, which paint only
 * when a caller runs them with a raster and a cell's corner. The on and off versions of a switch
 * share one helper, so a change to the symbol reaches both, and the off version adds its slash or
 * cross afterwards. Plain outlines use the raster's ready shapes; the speaker's waves, the globe's
 * curve and the ghost are inside tests handed to shape(). Order matters wherever a dark detail or
 * a cut meets white.
 */
#include "assets/ui_icons.h"

#include <cmath>

#include "names/icons.h"

namespace assets {

namespace {

const platform::Color kWhite{1, 1, 1, 1};

// A speaker cone; the music and sound icons add waves or a cross to it.
void speaker(Raster& r, float x, float y) {
  // Reaches x = 22 while the cone starts at 20, so no seam shows between them. The cone stops at
  // 34, leaving the right side free for waves or a cross.
  r.rect(x + 10, y + 24, 12, 16, kWhite);
  r.polygon({{x + 20, y + 24}, {x + 34, y + 12}, {x + 34, y + 52}, {x + 20, y + 40}}, kWhite);
}

void note(Raster& r, float x, float y) {
  r.circle(x + 20, y + 46, 8, kWhite);
  r.circle(x + 44, y + 40, 8, kWhite);
  // Each stem ends at the height of its head's centre and lies along the head's right side, so the
  // joint is hidden in the circle. The beam's corners then cover both stem tops.
  r.rect(x + 24, y + 12, 5, 34, kWhite);
  r.rect(x + 48, y + 8, 4, 32, kWhite);
  r.polygon({{x + 24, y + 12}, {x + 52, y + 6}, {x + 52, y + 14}, {x + 24, y + 20}}, kWhite);
}

void leaf(Raster& r, float x, float y) {
  r.ellipse(x + 34, y + 28, 22, 13, kWhite, -40);
  // Blade and stalk are both white, so they merge wherever they overlap.
  r.line(x + 14, y + 54, x + 40, y + 24, 4, kWhite);
}

// A slash across an "off" icon, drawn with a dark edge so it reads on any button colour.
void slash(Raster& r, float x, float y) {
  // The dark stroke goes first and is 4 wider, which leaves a rim of 2 on either side of the white
  // one. Call this after the symbol, or the symbol would paint over the slash.
  r.line(x + 10, y + 10, x + 54, y + 54, 9, {0.15f, 0.1f, 0.2f, 1});
  r.line(x + 10, y + 10, x + 54, y + 54, 5, kWhite);
}

// A phone on its side marks: the vibration switch.
void buzzingPhone(Raster& r, float x, float y) {
  r.roundRect(x + 22, y + 10, 20, 44, 5, kWhite);
  // Blends a translucent black over the white body, so the screen comes out grey rather than as a
  // hole.
  r.roundRect(x + 25, y + 15, 14, 30, 2, {0, 0, 0, 0.35f});
  // Marks stand 15 and 22 to either side of the phone's middle, at x = 10, 17, 47 and 54; the body
  // spans 22 to 42, so they stay clear of it.
  for (const float side : {-1.0f, 1.0f})
    for (const float reach : {15.0f, 22.0f})
      r.line(x + 32 + side * reach, y + 22, x + 32 + side * reach, y + 42, 3, kWhite);
}

}  // namespace

std::vector<std::pair<std::string_view, IconDraw>> uiIcons() {
  std::vector<std::pair<std::string_view, IconDraw>> d;
  d.push_back({names::icon::Disc, [](Raster& r, float x, float y) {
                 r.circle(x + 32, y + 32, 32 - kDiscMargin, kWhite);
               }});
  d.push_back({names::icon::Close, [](Raster& r, float x, float y) {
                 r.line(x + 16, y + 16, x + 48, y + 48, 9, kWhite);
                 r.line(x + 48, y + 16, x + 16, y + 48, 9, kWhite);
               }});
  d.push_back({names::icon::Gear, [](Raster& r, float x, float y) {
                 for (int i = 0; i < 8; ++i) {
                   // Eighths of a turn (pi / 4), so the eight teeth are evenly spaced.
                   const float a = static_cast<float>(i) * 0.785398f;
                   const float c = std::cos(a), s = std::sin(a);
                   r.line(x + 32 + 16 * c, y + 32 + 16 * s, x + 32 + 27 * c, y + 32 + 27 * s, 10,
                          kWhite);
                 }
                 // Covers radii 8 to 20, while the teeth begin at 16; that overlap fixes them to
                 // the wheel.
                 r.ring(x + 32, y + 32, 20, 8, kWhite);
               }});
  d.push_back({names::icon::Cart, [](Raster& r, float x, float y) {
                 r.line(x + 4, y + 14, x + 14, y + 14, 5, kWhite);
                 r.polygon({{x + 12, y + 14}, {x + 58, y + 18}, {x + 52, y + 40}, {x + 20, y + 40}},
                           kWhite);
                 r.circle(x + 24, y + 50, 6, kWhite);
                 r.circle(x + 48, y + 50, 6, kWhite);
               }});
  d.push_back({names::icon::Shirt, [](Raster& r, float x, float y) {
                 r.polygon({{x + 22, y + 8},
                            {x + 42, y + 8},
                            {x + 58, y + 20},
                            {x + 50, y + 30},
                            {x + 46, y + 26},
                            {x + 46, y + 56},
                            {x + 18, y + 56},
                            {x + 18, y + 26},
                            {x + 14, y + 30},
                            {x + 6, y + 20}},
                           kWhite);
                 // Centred on the collar's edge and half transparent, it darkens the neckline
                 // instead of cutting it out.
                 r.circle(x + 32, y + 8, 7, {0.15f, 0.1f, 0.2f, 0.5f});
               }});
  d.push_back({names::icon::Trophy, [](Raster& r, float x, float y) {
                 // The handles reach x = 24 and 40, inside the bowl's rim, so the bowl covers
                 // their inner sides and they look attached.
                 r.ring(x + 14, y + 22, 10, 5, kWhite);
                 r.ring(x + 50, y + 22, 10, 5, kWhite);
                 r.polygon({{x + 16, y + 8},
                            {x + 48, y + 8},
                            {x + 44, y + 32},
                            {x + 32, y + 40},
                            {x + 20, y + 32}},
                           kWhite);
                 r.rect(x + 28, y + 38, 8, 10, kWhite);
                 r.roundRect(x + 18, y + 48, 28, 9, 3, kWhite);
               }});
  d.push_back({names::icon::Share, [](Raster& r, float x, float y) {
                 // Both links run between circle centres, so the circles hide their square or
                 // round ends alike.
                 r.line(x + 18, y + 32, x + 46, y + 16, 5, kWhite);
                 r.line(x + 18, y + 32, x + 46, y + 48, 5, kWhite);
                 r.circle(x + 18, y + 32, 9, kWhite);
                 r.circle(x + 46, y + 16, 9, kWhite);
                 r.circle(x + 46, y + 48, 9, kWhite);
               }});
  // The helper already has the signature of an icon function, so it goes in directly without a
  // lambda; the note and the leaf do the same.
  d.push_back({names::icon::Vibrate, buzzingPhone});
  d.push_back({names::icon::VibrateOff, [](Raster& r, float x, float y) {
                 buzzingPhone(r, x, y);
                 slash(r, x, y);
               }});
  d.push_back({names::icon::Music, note});
  d.push_back({names::icon::MusicOff, [](Raster& r, float x, float y) {
                 note(r, x, y);
                 slash(r, x, y);
               }});
  d.push_back({names::icon::Speaker, [](Raster& r, float x, float y) {
                 speaker(r, x, y);
                 r.shape(
                     x + 36, y + 12, x + 60, y + 52,
                     [=](float px, float py) {
                       // Distance from a point just left of the cone's mouth, so the waves appear
                       // to spread from it. At the height of that point, x = 43 gives 13 and is
                       // drawn, x = 47 gives 17 and falls in the gap between the bands.
                       const float d = std::hypot(px - (x + 30), py - (y + 32));
                       return px > x + 38 && ((d > 10 && d < 15) || (d > 19 && d < 24));
                     },
                     kWhite);
               }});
  d.push_back({names::icon::SpeakerOff, [](Raster& r, float x, float y) {
                 speaker(r, x, y);
                 r.line(x + 40, y + 22, x + 56, y + 42, 5, kWhite);
                 r.line(x + 56, y + 22, x + 40, y + 42, 5, kWhite);
               }});
  d.push_back({names::icon::Leaf, leaf});
  d.push_back({names::icon::LeafOff, [](Raster& r, float x, float y) {
                 leaf(r, x, y);
                 slash(r, x, y);
               }});
  d.push_back({names::icon::Globe, [](Raster& r, float x, float y) {
                 r.ring(x + 32, y + 32, 25, 20, kWhite);
                 r.shape(
                     x + 4, y + 4, x + 60, y + 60,
                     [=](float px, float py) {
                       const float dx = px - x - 32, dy = py - y - 32;
                       // An ellipse 10 wide and 25 tall from its centre (the squares are 100 and
                       // 625). e is 1 on its edge, so keeping 0.8 to 1 leaves a thin outline, the
                       // curved meridian; the two other tests add the straight lines through the
                       // middle.
                       const float e = (dx * dx) / 100 + (dy * dy) / 625;
                       return (e > 0.8f && e < 1.0f) || std::abs(dy) < 2 || std::abs(dx) < 2;
                     },
                     kWhite);
               }});
  d.push_back({names::icon::Power, [](Raster& r, float x, float y) {
                 r.ring(x + 32, y + 34, 22, 16, kWhite);
                 // Opens the ring's top, which lies between y = 12 and 18. The bar has to follow,
                 // since this cut covers its upper part; being 6 wide in a gap of 14, it keeps 4
                 // clear on each side.
                 r.clear(x + 25, y + 4, 14, 24);
                 r.roundRect(x + 29, y + 6, 6, 28, 3, kWhite);
               }});
  d.push_back({names::icon::Ghost, [](Raster& r, float x, float y) {
                 // A round head over a body whose hem waves in three scallops, and two eyes.
                 r.shape(
                     x + 8, y + 4, x + 56, y + 60,
                     [=](float px, float py) {
                       const float dx = px - (x + 32), dy = py - (y + 26);
                       // Above the centre line the head is a half circle of radius 22, the same as
                       // the body's half width, so the sides continue without a step.
                       if (dy < 0) return dx * dx + dy * dy < 22.0f * 22.0f;
                       if (std::abs(dx) >= 22 || py > y + 58) return false;
                       if (py < y + 48) return true;
                       // Three bumps along the hem, each a half circle 7.3 across.
                       const float cell = std::fmod(px - (x + 10), 14.67f) - 7.33f;
                       return cell * cell + (py - (y + 48)) * (py - (y + 48)) < 7.5f * 7.5f;
                     },
                     kWhite);
                 // Eyes come after the body, which would otherwise cover them.
                 const platform::Color eye{0.15f, 0.1f, 0.2f, 1};
                 r.ellipse(x + 24, y + 26, 4.5f, 6.5f, eye);
                 r.ellipse(x + 40, y + 26, 4.5f, 6.5f, eye);
               }});
  d.push_back({names::icon::Check, [](Raster& r, float x, float y) {
                 r.line(x + 12, y + 34, x + 26, y + 48, 9, kWhite);
                 // Starts exactly where the short stroke ends, so the corner is closed.
                 r.line(x + 26, y + 48, x + 54, y + 16, 9, kWhite);
               }});
  return d;
}

}  // namespace assets
