// Generated pictures: the sky of each theme and the sheet of interface icons (item pictures,
// power-up emblems, time rings, stars, buttons).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "assets/palette.h"
#include "assets/raster.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace assets {

// An equirectangular sky, 512 x 256: gradient, clouds or stars and moon.
platform::TexturePtr makeSky(const Palette& p);

// The icon sheet: 64-pixel cells in one texture, looked up by name (drawn at `scale` texture
// pixels per cell pixel for a denser screen; pictures keep their place and look). Names: the 23
// item tags, "Potato", "GoldPack", the emblems "Magnet", "Fly", "Bots", "Star", the time ring
// "Ring", "Coin", "StarOn", "StarOff", "Pause", "Play", "Restart", "Home", "Heart", "Glow", and the
// interface's own cells (assets/ui_icons.h).
class IconSheet {
 public:
  static constexpr int kCell = 64;
  static constexpr int kColumns = 8;

  explicit IconSheet(int scale = 1);
  int scale() const { return scale_; }
  const platform::TexturePtr& texture() const { return texture_; }
  // The named icon; the "Glow" icon for a name it does not know.
  platform::Picture picture(std::string_view name) const;
  // The same icon as a texture of its own (for a material that shows a whole texture).
  platform::Picture own(std::string_view name) const;
  // The icon drawn anew at `times` the sheet's cell size, in a texture of its own: for the few
  // pictures shown far larger than a cell (the logo's potato), so they stay sharp.
  platform::Picture large(std::string_view name, int times) const;
  bool has(std::string_view name) const { return cells_.count(std::string(name)) != 0; }
  std::size_t size() const { return cells_.size(); }

 private:
  int scale_ = 1;
  platform::TexturePtr texture_;
  std::map<std::string, int> cells_;
  std::map<std::string, platform::TexturePtr> own_;
};

// Draws the named icon of the sheet with its cell's top-left corner at (x, y); false for a name
// the sheet does not know. For pictures made from the icons (the app's own icons).
bool drawIcon(std::string_view name, Raster& r, float x, float y);

// A soft round glow (white, alpha falling to the rim) for additive effects.
platform::TexturePtr makeGlow(int size = 64);

}  // namespace assets
