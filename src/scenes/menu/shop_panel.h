// The character shop's window and preview: a stand with the preview character that a sideways
// drag turns, browse arrows, the price with a coin and the buy button or the select button, the
// coin total, and the reward button with its advert and its window.
#pragma once

#include <functional>
#include <memory>

#include "assets/accessories.h"
#include "assets/character.h"
#include "flow/shop_menu.h"
#include "platform/core/engine.h"
#include "scenes/ui/kit.h"
#include "scenes/world/kit.h"

namespace scenes {

// What the shop's character wears, made once for the menu scene.
struct ShopLook {
  std::vector<platform::TexturePtr> skins;
  assets::AccessoryMeshes accessories;
  platform::MaterialPtr plain;  // vertex colours: the stand, the sword
};
ShopLook makeShopLook();

// Fills `window` (a full-screen element shown while the shop is open; the stage in its middle
// is left clear so the character shows through) and wires `shop` to it. The top stays clear
// for the menu's bar; `ownCoinTotal` adds a coin total there where there is none.
void buildShopPanel(const UiKit& kit, platform::GameObject& window, flow::ShopMenu& shop,
                    bool ownCoinTotal);

// The menu's character as the shop needs it.
struct ShopCharacter {
  platform::GameObject* root = nullptr;
  assets::CharacterParts parts;
  platform::MaterialPtr skin;  // the material all its parts share
};

class ShopWindowWatch;

struct ShopWindow {
  platform::GameObject* window = nullptr;
  flow::ShopMenu* shop = nullptr;
  ShopWindowWatch* watch = nullptr;
};

// What the world kit already made for every runner: the skins, the accessories, its material.
ShopLook shopLookOf(const WorldKit& kit);

// The whole shop for a menu: a ShopMenu on `canvas`, its full-screen window (hidden, named
// "CharacterStore") with the "ShopCloseButton" calling `onClose`, and the character dressed.
ShopWindow buildShopWindow(const UiKit& kit, platform::GameObject& canvas,
                           const ShopCharacter& character, const ShopLook& look,
                           std::function<void()> onClose, bool ownCoinTotal = false);

// Makes the menu's character (built elsewhere on `skin`) the one the shop dresses: the shop
// copies of the accessories, the hair and the sword on it, and, shown with `window`, a stand
// under its feet and the drag that turns it. It faces front again when the window closes.
void dressShopCharacter(platform::Engine& e, platform::GameObject& window,
                        platform::GameObject& character, const assets::CharacterParts& parts,
                        const ShopLook& look, const platform::MaterialPtr& skin,
                        flow::ShopMenu& shop);

// Hands built accessories to the shop's fields for them; with no `sword` field the sword object
// is removed (that model carries none).
void bindAccessories(platform::Engine& e, const assets::Accessories& a,
                     flow::ShopMenu::Object& kruk, flow::ShopMenu::Object& cap,
                     flow::ShopMenu::Object& spectate, flow::ShopMenu::Object& hair,
                     flow::ShopMenu::Object* sword);

}  // namespace scenes
