/*
 * Paints the sky, the soft glow and the interface's icons in code, and packs the icons into one
 * grid texture. An icon is a function that draws inside a 64 by 64 cell, paired with its name in
 * iconList(); the sheet, the large drawings and drawIcon() all read that list. The IconSheet
 * constructor fills the sheet first, then the large drawings, then a separate texture for each
 * icon, and the const lookups rely on the maps it leaves behind. A name the sheet lacks becomes
 * the Glow icon in known(), so that icon must stay in the list.
 */
#include "assets/pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "assets/mesh_kit.h"
#include "assets/raster.h"
#include "assets/share_icons.h"
#include "assets/shop_icons.h"
#include "assets/ui_icons.h"
#include "names/icons.h"
#include "platform/core/assertion.h"

namespace assets {

using platform::Color;
using platform::Vec2;

// Works from back to front, since each layer blends over the last: gradients, then stars and moon
// or clouds, then the hills, which hide whatever reaches below their crest. Row 0 is the top of
// the sky and row 128 the horizon. The scatter comes from hashNoise, so a palette gives the same
// sky each time.
platform::TexturePtr makeSky(const Palette& p) {
  constexpr int kW = 512, kH = 256;
  auto tex = std::make_shared<platform::Texture>(kW, kH, p.skyTop);
  tex->name = "Sky";
  Raster r(*tex);
  r.verticalGradient(0, kH * 0.5f, p.skyTop, p.skyHorizon);
  r.verticalGradient(kH * 0.5f, kH, p.skyHorizon, shade(p.fog, 0.9f));
  if (p.style == ThemeStyle::Night) {
    for (int i = 0; i < 260; ++i) {
      // The second argument picks a separate noise stream for x, y and brightness; sharing one
      // would line the stars up. The noise can be exactly 1, which puts x at 512, one past the
      // last column, and blend() drops that star. Stars stay above row 115.2, which is 0.45 of the
      // height.
      const float x = hashNoise(i, 1, 7) * kW, y = hashNoise(i, 2, 7) * kH * 0.45f;
      const float b = 0.5f + 0.5f * hashNoise(i, 3, 7);
      r.blend(static_cast<int>(x), static_cast<int>(y), {1, 1, 0.9f, b});
    }
    r.circle(380, 50, 16, {1, 0.97f, 0.85f, 1});
    // A disc of the sky's top colour, set 6 right and 5 up from the moon, covers most of it and
    // leaves a crescent at the lower left. At 0.9 alpha a trace of the covered part still shows
    // through.
    r.circle(386, 45, 14, {p.skyTop.r, p.skyTop.g, p.skyTop.b, 0.9f});
  } else {
    const Color cloud =
        p.style == ThemeStyle::City ? Color{0.95f, 0.95f, 0.97f, 0.75f} : Color{1, 1, 1, 0.85f};
    for (int i = 0; i < 14; ++i) {
      const float cx = hashNoise(i, 5, 11) * kW, cy = 30 + hashNoise(i, 6, 11) * kH * 0.3f;
      // The size s runs from 10 to 24. The four puffs stand 0.9 s apart and are 1.1 s in
      // half-width, so neighbours overlap into one cloud, denser where they cross because the
      // colour is translucent. Every second puff sits 0.2 s lower.
      const float s = 10 + hashNoise(i, 7, 11) * 14;
      for (int j = 0; j < 4; ++j)
        r.ellipse(cx + (static_cast<float>(j) - 1.5f) * s * 0.9f, cy + (j % 2) * s * 0.2f, s * 1.1f,
                  s * 0.6f, cloud);
    }
  }
  // Far hills along the horizon: one height per column, soft at the top edge.
  const Color hill = shade(mix(p.fog, p.ground, 0.35f), 0.95f);
  for (int x = 0; x < kW; ++x) {
    const float fx = static_cast<float>(x);
    // Two sines of different lengths keep the crest from looking regular. It lies between 0.385
    // and 0.515 of the height, or rows 98.6 to 131.8; a column whose crest falls below row 128
    // gets no hill, as the loop below stops there.
    const float top =
        (0.45f + 0.04f * std::sin(fx * 0.03f) + 0.025f * std::sin(fx * 0.071f + 1.3f)) * kH;
    // The first row takes only the part of the pixel below the crest: for top = 100.25, row 100
    // gets coverage 0.75, and row 101 onwards is clamped to 1.
    for (int y = static_cast<int>(top); y < kH / 2; ++y)
      r.blend(x, y, hill, platform::clamp01(static_cast<float>(y) + 1 - top));
  }
  tex->changed();
  return tex;
}

// Distance is measured from pixel centres and divided by half the size, so 1 is the rim and the
// corners beyond it clamp to zero alpha. Squaring makes the fall soft: halfway out the alpha is
// 0.25. The colour stays white even where alpha is 0, so filtering at the edge brings in no dark
// fringe.
platform::TexturePtr makeGlow(int size) {
  auto tex = std::make_shared<platform::Texture>(size, size, Color{1, 1, 1, 0});
  tex->name = "Glow";
  const float c = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d =
          std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
      const float a = platform::clamp01(1 - d);
      tex->setPixel(x, y, {1, 1, 1, a * a});
    }
  tex->changed();
  return tex;
}

namespace {

using Draw = std::function<void(Raster&, float, float)>;  // top-left corner of a 64 cell

// The near-black shared by the gems' and the power-up star's rims and by the animals' eyes.
const Color kOutline{0.12f, 0.1f, 0.1f, 1};

// Three layers: a dark diamond, the same shape drawn in by a few units so that the dark one
// remains as an outline, and a facet on the upper part. The colour is captured by value because
// the returned function runs after this call has ended.
Draw gemIcon(Color c) {
  return [c](Raster& r, float x, float y) {
    const std::vector<Vec2> outer = {
        {x + 32, y + 6}, {x + 56, y + 26}, {x + 32, y + 58}, {x + 8, y + 26}};
    r.polygon(outer, kOutline);
    r.polygon({{x + 32, y + 10}, {x + 52, y + 26}, {x + 32, y + 53}, {x + 12, y + 26}}, c);
    r.polygon({{x + 32, y + 10}, {x + 42, y + 26}, {x + 32, y + 30}, {x + 22, y + 26}},
              shade(c, 1.4f));
  };
}

// A tool: a wooden handle under its head.
Draw tool(Draw drawHead) {
  // The handle goes down first, so the head drawn after it covers its upper end near (46, 18). A
  // head should therefore reach that point, or it will seem to float.
  return [drawHead](Raster& r, float x, float y) {
    r.line(x + 16, y + 54, x + 46, y + 18, 7, rgb(150, 95, 50));
    drawHead(r, x, y);
  };
}

// Builds the list afresh on each call. The order sets each icon's cell in the sheet, and within an
// icon later shapes cover earlier ones. Drawings are clipped to the texture and not to the cell,
// so a shape that leaves the 64 units would spill into a neighbour. Names must be unique: with a
// duplicate, drawIcon() takes the first entry while the sheet's map keeps the last. The names are
// views, so they must point at text that outlives the list.
std::vector<std::pair<std::string_view, Draw>> iconList() {
  const Color gold = rgb(255, 200, 40), steel = rgb(200, 205, 215), wood = rgb(150, 95, 50);
  std::vector<std::pair<std::string_view, Draw>> d;
  d.push_back({names::icon::Sword, [=](Raster& r, float x, float y) {
                 r.line(x + 16, y + 48, x + 50, y + 10, 8, steel);
                 r.line(x + 12, y + 38, x + 26, y + 52, 5, gold);
                 r.line(x + 8, y + 56, x + 18, y + 46, 6, wood);
               }});
  d.push_back({"Pig", [](Raster& r, float x, float y) {
                 const Color pink = rgb(246, 160, 170);
                 r.ellipse(x + 32, y + 36, 24, 18, pink);
                 r.ellipse(x + 50, y + 36, 8, 7, shade(pink, 0.85f));
                 r.circle(x + 40, y + 30, 2.5f, kOutline);
                 r.polygon({{x + 30, y + 20}, {x + 36, y + 12}, {x + 40, y + 22}}, pink);
                 r.rect(x + 16, y + 50, 6, 9, pink);
                 r.rect(x + 38, y + 50, 6, 9, pink);
               }});
  d.push_back({"Korz", [](Raster& r, float x, float y) {
                 // A full ring, of which the body drawn last hides the part below y + 36, leaving
                 // an arc as the handle. The two fruits are drawn in between, so they look sunk
                 // behind the body's front edge.
                 r.ring(x + 32, y + 30, 20, 16, rgb(160, 110, 60));
                 r.circle(x + 24, y + 34, 8, rgb(220, 50, 45));
                 r.circle(x + 38, y + 33, 8, rgb(120, 200, 60));
                 r.polygon({{x + 8, y + 36}, {x + 56, y + 36}, {x + 48, y + 58}, {x + 16, y + 58}},
                           rgb(200, 150, 80));
               }});
  d.push_back({"Emerald", gemIcon(rgb(40, 200, 110))});
  d.push_back({names::icon::Book, [](Raster& r, float x, float y) {
                 r.roundRect(x + 12, y + 8, 40, 48, 4, rgb(70, 90, 200));
                 r.rect(x + 18, y + 12, 32, 40, rgb(245, 240, 225));
                 r.rect(x + 12, y + 8, 8, 48, rgb(50, 65, 160));
                 r.rect(x + 24, y + 22, 20, 3, rgb(120, 120, 120));
               }});
  d.push_back({"Bomb", [](Raster& r, float x, float y) {
                 r.circle(x + 30, y + 38, 20, rgb(40, 40, 50));
                 r.circle(x + 24, y + 32, 5, rgb(100, 100, 120));
                 r.line(x + 40, y + 20, x + 48, y + 10, 3, rgb(200, 180, 140));
                 r.star(x + 50, y + 8, 7, 3, rgb(255, 160, 20));
               }});
  d.push_back({"Bow", [=](Raster& r, float x, float y) {
                 // No Raster method draws an arc, so this passes its own test to shape(): a band
                 // 21 to 26 units from (20, 32), kept only on the right of x + 20. The band's ends
                 // lie at 6 to 11 and 53 to 58 down the cell, where the string from 8 to 56 meets
                 // them.
                 r.shape(
                     x, y, x + 64, y + 64,
                     [=](float px, float py) {
                       const float d = std::hypot(px - (x + 20), py - (y + 32));
                       return px >= x + 20 && d <= 26 && d >= 21;
                     },
                     wood);
                 r.line(x + 20, y + 8, x + 20, y + 56, 1.5f, rgb(240, 240, 240));
                 r.line(x + 12, y + 32, x + 56, y + 32, 3, rgb(100, 60, 30));
                 r.polygon({{x + 58, y + 32}, {x + 50, y + 27}, {x + 50, y + 37}}, steel);
               }});
  d.push_back({"Butl", [](Raster& r, float x, float y) {
                 const Color glass = rgb(60, 160, 90);
                 r.roundRect(x + 20, y + 26, 24, 32, 6, glass);
                 r.rect(x + 27, y + 10, 10, 18, glass);
                 r.rect(x + 26, y + 6, 12, 6, rgb(150, 95, 50));
                 r.rect(x + 22, y + 36, 20, 12, rgb(240, 230, 200));
               }});
  d.push_back({"Cake", [](Raster& r, float x, float y) {
                 r.rect(x + 10, y + 34, 44, 22, rgb(240, 200, 150));
                 r.rect(x + 10, y + 30, 44, 6, rgb(250, 240, 245));
                 r.rect(x + 18, y + 18, 28, 14, rgb(230, 120, 150));
                 r.circle(x + 32, y + 14, 5, rgb(220, 50, 45));
               }});
  d.push_back({"Cleaver", [=](Raster& r, float x, float y) {
                 r.roundRect(x + 22, y + 12, 34, 28, 3, steel);
                 r.circle(x + 48, y + 20, 3, rgb(90, 90, 100));
                 r.rect(x + 6, y + 22, 18, 8, rgb(100, 60, 30));
               }});
  d.push_back(
      {"Duck", [](Raster& r, float x, float y) {
         const Color yellow = rgb(255, 220, 50);
         r.ellipse(x + 30, y + 42, 22, 14, yellow);
         r.circle(x + 40, y + 22, 12, yellow);
         r.polygon({{x + 50, y + 20}, {x + 60, y + 24}, {x + 50, y + 28}}, rgb(255, 140, 30));
         r.circle(x + 42, y + 19, 2.5f, kOutline);
       }});
  d.push_back({"Egg", [](Raster& r, float x, float y) {
                 r.ellipse(x + 32, y + 34, 18, 24, rgb(250, 240, 220));
                 r.rect(x + 14, y + 36, 36, 4, rgb(120, 180, 230));
               }});
  d.push_back({"Firewood", [](Raster& r, float x, float y) {
                 for (int i = 0; i < 3; ++i) {
                   // Two logs side by side and a third resting on them: the centres come out at
                   // (18, 44), (32, 44) and, for i = 2, at (18 + 0 + 7, 44 - 18) = (25, 26).
                   const float cx = x + 18 + 14 * static_cast<float>(i % 2) + (i == 2 ? 7 : 0);
                   const float cy = y + 44 - (i == 2 ? 18 : 0);
                   r.circle(cx, cy, 12, rgb(150, 95, 50));
                   r.circle(cx, cy, 7, rgb(220, 180, 120));
                 }
               }});
  d.push_back({"Key", [=](Raster& r, float x, float y) {
                 r.ring(x + 20, y + 22, 13, 6, gold);
                 r.line(x + 30, y + 30, x + 54, y + 54, 6, gold);
                 r.line(x + 44, y + 46, x + 50, y + 40, 5, gold);
               }});
  d.push_back({"Kirpa", tool([=](Raster& r, float x, float y) {
                 r.line(x + 28, y + 10, x + 58, y + 24, 6, steel);
                 r.line(x + 28, y + 10, x + 40, y + 6, 6, steel);
               })});
  d.push_back({"Mallet", tool([](Raster& r, float x, float y) {
                 r.roundRect(x + 34, y + 6, 26, 18, 4, rgb(170, 110, 60));
               })});
  d.push_back({"Meat", [](Raster& r, float x, float y) {
                 // With y running down, -30 degrees lifts the right end of the ellipse, which
                 // leaves the lower left for the bone.
                 r.ellipse(x + 36, y + 30, 20, 16, rgb(190, 70, 60), -30);
                 r.ellipse(x + 36, y + 30, 13, 10, rgb(225, 120, 100), -30);
                 r.line(x + 20, y + 44, x + 10, y + 54, 6, rgb(245, 240, 225));
                 r.circle(x + 8, y + 54, 5, rgb(245, 240, 225));
               }});
  d.push_back(
      {"Motyka", tool([=](Raster& r, float x, float y) {
         r.polygon({{x + 42, y + 10}, {x + 60, y + 14}, {x + 56, y + 26}, {x + 44, y + 20}}, steel);
       })});
  d.push_back({"Rub1", gemIcon(rgb(230, 30, 60))});
  d.push_back({"Rub2", gemIcon(rgb(60, 90, 240))});
  d.push_back({"Rub3", gemIcon(rgb(170, 60, 220))});
  d.push_back(
      {"Shovel", [=](Raster& r, float x, float y) {
         r.line(x + 16, y + 8, x + 34, y + 36, 5, wood);
         r.polygon({{x + 30, y + 34}, {x + 44, y + 26}, {x + 56, y + 50}, {x + 44, y + 58}}, steel);
       }});
  d.push_back({"Arbuz", [](Raster& r, float x, float y) {
                 r.circle(x + 32, y + 32, 24, rgb(50, 140, 50));
                 for (float dx : {-12.0f, 0.0f, 12.0f})
                   r.ellipse(x + 32 + dx, y + 32, 3, 22, rgb(30, 90, 30));
               }});
  d.push_back({names::icon::Potato, [](Raster& r, float x, float y) {
                 r.ellipse(x + 32, y + 36, 22, 17, rgb(196, 150, 90), 15);
                 r.circle(x + 24, y + 32, 2.5f, rgb(140, 100, 55));
                 r.circle(x + 38, y + 42, 2.5f, rgb(140, 100, 55));
                 r.line(x + 32, y + 20, x + 32, y + 10, 4, rgb(80, 170, 60));
                 r.ellipse(x + 38, y + 10, 7, 3, rgb(80, 170, 60), -20);
               }});
  d.push_back({names::icon::GoldPack, [=](Raster& r, float x, float y) {
                 r.ellipse(x + 32, y + 40, 22, 19, rgb(170, 120, 70));
                 r.rect(x + 26, y + 14, 12, 10, rgb(170, 120, 70));
                 r.rect(x + 24, y + 20, 16, 4, gold);
                 r.circle(x + 32, y + 40, 8, gold);
               }});
  d.push_back({names::icon::Magnet, [](Raster& r, float x, float y) {
                 r.ring(x + 32, y + 28, 20, 10, rgb(220, 50, 45));
                 // Wipes the lower half of the ring so that straight legs can take its place. The
                 // legs at 12 to 22 and 42 to 52 match the ring's band, which is 10 wide and
                 // reaches 20 from the centre at 32. The wipe has to come before the legs, and it
                 // also removes any background already in the target.
                 r.clear(x + 8, y + 28, 48, 30);
                 r.rect(x + 12, y + 28, 10, 20, rgb(220, 50, 45));
                 r.rect(x + 42, y + 28, 10, 20, rgb(220, 50, 45));
                 r.rect(x + 12, y + 46, 10, 8, rgb(200, 205, 215));
                 r.rect(x + 42, y + 46, 10, 8, rgb(200, 205, 215));
               }});
  d.push_back(
      {names::icon::Fly, [=](Raster& r, float x, float y) {
         r.polygon({{x + 6, y + 36}, {x + 50, y + 24}, {x + 58, y + 34}, {x + 14, y + 46}},
                   rgb(160, 40, 120));
         r.polygon({{x + 14, y + 36}, {x + 48, y + 28}, {x + 52, y + 33}, {x + 18, y + 41}}, gold);
       }});
  d.push_back(
      {names::icon::Bots, [](Raster& r, float x, float y) {
         const Color boot = rgb(60, 200, 230);
         r.rect(x + 18, y + 10, 16, 34, boot);
         r.roundRect(x + 18, y + 38, 32, 14, 5, boot);
         r.rect(x + 16, y + 50, 36, 5, rgb(250, 250, 250));
         r.polygon({{x + 14, y + 18}, {x + 4, y + 12}, {x + 8, y + 26}}, rgb(255, 255, 255));
       }});
  d.push_back({names::icon::Star, [=](Raster& r, float x, float y) {
                 r.star(x + 32, y + 33, 27, 12, kOutline);
                 r.star(x + 32, y + 33, 23, 10, gold);
               }});
  d.push_back({names::icon::Ring, [](Raster& r, float x, float y) {
                 // A radius of 31 about the centre leaves one unit free on every side of the cell,
                 // so the soft edge does not touch the neighbours.
                 r.ring(x + 32, y + 32, 31, 25, {1, 1, 1, 1});
               }});
  d.push_back({names::icon::Coin, [=](Raster& r, float x, float y) {
                 r.circle(x + 32, y + 32, 26, rgb(220, 160, 20));
                 r.circle(x + 32, y + 32, 20, gold);
                 r.rect(x + 29, y + 20, 6, 24, rgb(230, 170, 30));
               }});
  // An earned star: a dark rim, an orange edge, the gold face and a glint on its upper half.
  d.push_back({names::icon::StarOn, [=](Raster& r, float x, float y) {
                 r.star(x + 32, y + 33, 31, 14, rgb(70, 30, 10));
                 r.star(x + 32, y + 33, 28.5f, 12.5f, rgb(235, 130, 10));
                 r.star(x + 32, y + 33, 24, 10.5f, gold);
                 r.star(x + 32, y + 31, 16, 7, rgb(255, 236, 140));
                 // Covers the middle of the pale star, which is centred 2 units higher. What
                 // remains is a pale rim, 7 units at the top point (15 to 22) but only about 2 at
                 // the lower ones, and this reads as light from above.
                 r.star(x + 32, y + 33, 11, 5, gold);
               }});
  // Its empty place: a dark star sunk into the window, with a pale edge.
  d.push_back({names::icon::StarOff, [](Raster& r, float x, float y) {
                 r.star(x + 32, y + 33, 31, 14, rgb(150, 140, 200));
                 r.star(x + 32, y + 33, 28, 12.5f, rgb(22, 16, 48));
                 // Centred 2 units lower than the dark star, so the dark band is about 6 units at
                 // the top point and about 1 at the lower points, like the shadow inside a hollow.
                 r.star(x + 32, y + 35, 24, 10.5f, rgb(45, 36, 90));
               }});
  d.push_back({names::icon::Pause, [](Raster& r, float x, float y) {
                 r.roundRect(x + 16, y + 12, 11, 40, 3, {1, 1, 1, 1});
                 r.roundRect(x + 37, y + 12, 11, 40, 3, {1, 1, 1, 1});
               }});
  d.push_back({names::icon::Play, [](Raster& r, float x, float y) {
                 r.polygon({{x + 20, y + 10}, {x + 52, y + 32}, {x + 20, y + 54}}, {1, 1, 1, 1});
               }});
  d.push_back({names::icon::Restart, [](Raster& r, float x, float y) {
                 r.ring(x + 32, y + 34, 20, 13, {1, 1, 1, 1});
                 r.polygon({{x + 30, y + 6}, {x + 46, y + 14}, {x + 30, y + 24}}, {1, 1, 1, 1});
               }});
  d.push_back({names::icon::Home, [](Raster& r, float x, float y) {
                 r.polygon({{x + 32, y + 8}, {x + 58, y + 32}, {x + 6, y + 32}}, {1, 1, 1, 1});
                 r.rect(x + 14, y + 30, 36, 24, {1, 1, 1, 1});
                 // The door is a hole and not a colour: clear() writes transparent pixels, so
                 // whatever is shown behind the icon appears in it.
                 r.clear(x + 27, y + 40, 10, 14);
               }});
  d.push_back(
      {names::icon::Heart, [](Raster& r, float x, float y) {
         r.circle(x + 22, y + 26, 13, rgb(230, 50, 70));
         r.circle(x + 42, y + 26, 13, rgb(230, 50, 70));
         r.polygon({{x + 10, y + 32}, {x + 54, y + 32}, {x + 32, y + 56}}, rgb(230, 50, 70));
       }});
  d.push_back({names::icon::Glow, [](Raster& r, float x, float y) {
                 // Eight discs with radii from 30.4 down to 3.8 pile up towards the middle. Each
                 // lets 0.88 of what is below through, so the centre reaches an alpha of 1 -
                 // 0.88^8, about 0.64, while the outermost band has 0.12.
                 for (int i = 8; i > 0; --i)
                   r.circle(x + 32, y + 32, static_cast<float>(i) * 3.8f, {1, 1, 1, 0.12f});
               }});
  // The other icon lists go after the ones above, so adding to them does not shift the cells of
  // the icons drawn here. Their entries are moved out, since the returned lists are temporary.
  for (auto& icon : uiIcons()) d.push_back(std::move(icon));
  for (auto& icon : shareIcons()) d.push_back(std::move(icon));
  for (auto& icon : shopIcons()) d.push_back(std::move(icon));
  return d;
}

}  // namespace

// Builds the whole list for a single icon, so it suits pictures made once and not drawing in every
// frame. The position is in the raster's units, before its scale, and the icon blends over what is
// already there. An unknown name leaves the raster untouched.
bool drawIcon(std::string_view name, Raster& r, float x, float y) {
  for (const auto& [iconName, draw] : iconList())
    if (iconName == name) {
      draw(r, x, y);
      return true;
    }
  return false;
}

// The order of the steps matters: drawn() asks known(), which looks in cells_, so the large icons
// can only follow the loop that fills that map. A scale below 1 is raised to 1, as it sizes the
// textures.
IconSheet::IconSheet(int scale, platform::Log* log) : scale_(std::max(1, scale)), log_(log) {
  const auto icons = iconList();
  const int cell = kCell * scale_;
  // Division rounded up, so a part-filled last row still gets its space: 17 icons give (17 + 7) /
  // 8 = 3 rows.
  const int rows = (static_cast<int>(icons.size()) + kColumns - 1) / kColumns;
  texture_ = std::make_shared<platform::Texture>(kColumns * cell, rows * cell, Color{1, 1, 1, 0});
  texture_->name = "Icons";
  // Smaller mip levels would average neighbouring cells together and let one icon bleed into the
  // next.
  texture_->mipmaps = false;
  Raster r(*texture_, static_cast<float>(scale_));
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    // Positions are in cell units and the raster multiplies them by the scale. Icon 10 is in
    // column 2, row 1, so it is drawn at (128, 64), which at scale 2 is pixel (256, 128).
    icons[i].second(r, static_cast<float>(col * kCell), static_cast<float>(row * kCell));
    cells_[std::string(icons[i].first)] = static_cast<int>(i);
  }
  texture_->changed();
  // The few icons shown big on a phone (the game over's stars) are drawn again at four times the
  // cell, so their edges stay sharp.
  for (std::string_view name : kLargeIcons)
    large_[std::string(name)] = drawn(name, kLargeCell, true);
  // Copies the finished pixels out of the sheet, so both versions of an icon are identical. This
  // gives own_ the same keys as cells_, which own() depends on. Rows count from the top on both
  // sides here, so nothing is flipped.
  for (const auto& [name, index] : cells_) {
    auto t = std::make_shared<platform::Texture>(cell, cell);
    t->name = name;
    const int x0 = (index % kColumns) * cell, y0 = (index / kColumns) * cell;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) t->setPixel(x, y, texture_->pixel(x0 + x, y0 + y));
    t->changed();
    own_[name] = t;
  }
}

// Returns the caller's own view for a known name, so the result lives only as long as that text.
// cells_ is read without the lock because it does not change after construction; the lock guards
// reported_ alone.
std::string_view IconSheet::known(std::string_view name) const {
  if (cells_.find(name) != cells_.end()) return name;
  {
    const std::lock_guard<std::mutex> lock(reportedMutex_);
    // The insert succeeds only the first time a name comes up, which keeps a lookup repeated in
    // every frame from flooding the log. The message is written before the assertion, so the name
    // is on record even if the program stops there.
    if (reported_.insert(std::string(name)).second && log_)
      log_->write("icon sheet: no icon named \"" + std::string(name) + "\" (names/icons.h); \"" +
                  std::string(names::icon::Glow) + "\" shows in its place");
  }
  SPUD_ASSERT(false, "an icon name the sheet does not know (names/icons.h)");
  return names::icon::Glow;
}

// The raster's scale turns the 64 units into the wanted pixels: a cell of 256 gives 4. Shapes are
// computed again at that size and not enlarged, hence the sharp edges. For an unknown name the
// Glow icon is drawn, though the texture keeps the name asked for.
platform::TexturePtr IconSheet::drawn(std::string_view name, int cell, bool mipmaps) const {
  auto t = std::make_shared<platform::Texture>(cell, cell, Color{1, 1, 1, 0});
  t->name = std::string(name) + "Large";
  t->mipmaps = mipmaps;
  Raster r(*t, static_cast<float>(cell) / kCell);
  drawIcon(known(name), r, 0, 0);
  t->changed();
  return t;
}

// Nothing is cached: each call draws a new texture, so a caller should keep the picture. Counts
// below 1 are taken as 1; at scale 2, times = 4 gives 64 * 2 * 4 = 512 pixels a side.
platform::Picture IconSheet::large(std::string_view name, int times) const {
  return platform::Picture(drawn(name, kCell * scale_ * std::max(1, times), false));
}

// A miss here is not an error. It falls through to picture(), which is where an unknown name gets
// reported.
platform::Picture IconSheet::large(std::string_view name) const {
  const auto it = large_.find(name);
  return it != large_.end() ? platform::Picture(it->second) : picture(name);
}

// The result of find() is used unchecked, because known() returns either a key of cells_ or Glow,
// and own_ holds the same keys.
platform::Picture IconSheet::own(std::string_view name) const {
  return platform::Picture(own_.find(known(name))->second);
}

platform::Picture IconSheet::picture(std::string_view name) const {
  const int index = cells_.find(known(name))->second;
  const int cell = kCell * scale_;
  const int col = index % kColumns, row = index / kColumns;
  // The row count is recovered from the texture's height to turn the row around: with 3 rows of 64
  // pixels, row 0 at the top starts at y = 128 and row 2 at y = 0.
  const int rows = texture_->height() / cell;
  // Picture sources count rows from the bottom of the texture.
  const float y = static_cast<float>((rows - 1 - row) * cell);
  const auto size = static_cast<float>(cell);
  return platform::Picture(texture_, {static_cast<float>(col * cell), y, size, size});
}

}  // namespace assets
