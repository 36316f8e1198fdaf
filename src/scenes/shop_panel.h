// The character shop's window and preview: a stand with the preview character that a sideways
// drag turns, browse arrows, the price with a coin and the buy button or the select button, the
// coin total, and the reward button with its advert and its window.
#pragma once

#include <memory>

#include "assets/accessories.h"
#include "assets/character.h"
#include "flow/shop_menu.h"
#include "platform/engine.h"
#include "scenes/ui_kit.h"

namespace scenes {

// What the preview and the menu's own character need, made once for the menu scene.
struct ShopLook {
  std::vector<platform::TexturePtr> skins;
  assets::CharacterMeshes meshes;
  assets::AccessoryMeshes accessories;
  platform::MaterialPtr plain;  // vertex colours: the stand, the sword
};
ShopLook makeShopLook();

// Fills `window` (a full-screen element shown while the shop is open; the stage in its middle
// is left clear so the preview shows through) and wires `shop` to it.
void buildShopPanel(const UiKit& kit, platform::GameObject& window, flow::ShopMenu& shop);

// The preview character on its stand at `at`, facing `yaw` degrees about the vertical, under
// `parent` (shown with the shop's window); dressed by `shop` as PlayerMesh with the shop copies
// of the accessories, the hair and the sword.
platform::GameObject& buildShopPreview(platform::Engine& e, platform::GameObject* parent,
                                       const ShopLook& look, const platform::Vec3& at, float yaw,
                                       flow::ShopMenu& shop);

// Wires a character built elsewhere (the menu's own) as PlayerMeshMenu with its accessories.
void dressMenuCharacter(platform::Engine& e, const assets::CharacterParts& parts,
                        const ShopLook& look, const platform::MaterialPtr& skin,
                        flow::ShopMenu& shop);

}  // namespace scenes
