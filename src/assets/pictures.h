// Generated pictures: the sky of each theme and the sheet of interface icons (item pictures,
// power-up emblems, time rings, stars, buttons).
#pragma once

#include <array>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "assets/palette.h"
#include "assets/raster.h"
#include "names/icons.h"
#include "platform/core/log.h"
#include "platform/systems/render.h"
#include "platform/systems/ui.h"

namespace assets {

// An equirectangular sky, 512 x 256: gradient, clouds or stars and moon.
platform::TexturePtr makeSky(const Palette& p);

// The icon sheet: 64-pixel cells in one texture, looked up by name (drawn at `scale` texture
// pixels per cell pixel for a denser screen; pictures keep their place and look). Names: the 23
// item tags, "Potato", "GoldPack" and the power-ups' tags, and the interface's icons
// (names/icons.h).
class IconSheet {
 public:
  static constexpr int kCell = 64;
  static constexpr int kColumns = 8;
  // Icons also drawn at kLargeCell pixels, each in a texture of its own.
  static constexpr int kLargeCell = 256;
  static constexpr std::array<std::string_view, 2> kLargeIcons = {names::icon::StarOn,
                                                                  names::icon::StarOff};

  // `log` (the engine's, if any) hears of each name asked for that the sheet does not know.
  explicit IconSheet(int scale = 1, platform::Log* log = nullptr);
  int scale() const { return scale_; }
  const platform::TexturePtr& texture() const { return texture_; }
  // The named icon. A name the sheet does not know is a fault of the caller: it stops a debug
  // build; elsewhere it is logged once and the "Glow" icon stands in.
  platform::Picture picture(std::string_view name) const;
  // The large drawing of one of kLargeIcons; of any other name, the sheet's.
  platform::Picture large(std::string_view name) const;
  // The same icon as a texture of its own (for a material that shows a whole texture).
  platform::Picture own(std::string_view name) const;
  // The icon drawn anew at `times` the sheet's cell size, in a texture of its own: for the few
  // pictures shown far larger than a cell (the logo's potato), so they stay sharp.
  platform::Picture large(std::string_view name, int times) const;
  bool has(std::string_view name) const { return cells_.count(std::string(name)) != 0; }
  std::size_t size() const { return cells_.size(); }

 private:
  // The named icon drawn anew in a texture of its own, `cell` pixels square; with mipmaps for
  // one shown smaller than it is drawn.
  platform::TexturePtr drawn(std::string_view name, int cell, bool mipmaps) const;
  // The name, or the stand-in's after reporting it.
  std::string_view known(std::string_view name) const;

  int scale_ = 1;
  platform::TexturePtr texture_;
  std::map<std::string, int, std::less<>> cells_;
  std::map<std::string, platform::TexturePtr, std::less<>> own_;
  std::map<std::string, platform::TexturePtr, std::less<>> large_;
  platform::Log* log_ = nullptr;
  // The unknown names reported so far (lookups are const, so this stays safe across threads).
  mutable std::mutex reportedMutex_;
  mutable std::set<std::string, std::less<>> reported_;
};

// Draws the named icon of the sheet with its cell's top-left corner at (x, y); false for a name
// the sheet does not know. For pictures made from the icons (the app's own icons).
bool drawIcon(std::string_view name, Raster& r, float x, float y);

// A soft round glow (white, alpha falling to the rim) for additive effects.
platform::TexturePtr makeGlow(int size = 64);

}  // namespace assets
