// The menu's character shop, missions list and daily gift, built into the menu's canvas.
#pragma once

#include "scenes/menu/parts.h"

namespace scenes {

// The character shop's window, as the menu's "CharacterStore", dressing the menu's runner.
void buildMenuShop(const MenuParts& p);
// The missions list in the achievements window's `body` (`size` canvas units), the gift panel,
// and the coin total kept up to date (after the menu's top bar is built).
void buildMenuRewards(const MenuParts& p, platform::GameObject& body, platform::Vec2 size);

}  // namespace scenes
