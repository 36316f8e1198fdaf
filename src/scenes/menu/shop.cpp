#include "scenes/menu/shop.h"

#include "flow/menu.h"
#include "scenes/menu/coin_total_label.h"
#include "scenes/menu/gift_panel.h"
#include "scenes/menu/missions_panel.h"
#include "scenes/menu/shop_panel.h"
#include "scenes/menu/shop_window_watch.h"

namespace scenes {

void buildMenuShop(const MenuParts& p) {
  flow::Menu* menu = &p.menu;
  platform::GameObject* runner = p.runner;
  if (!runner) return;
  const ShopCharacter character{runner, assets::findCharacterParts(*runner), p.kit->runnerSkin};
  const ShopWindow w = buildShopWindow(p.ui, p.canvas, character, shopLookOf(*p.kit), [menu] {
    if (menu->characterStore) menu->characterStore->setActive(false);
  });
  p.menu.characterStore = *w.window;
  if (w.watch) w.watch->hiddenWhileOpen = p.menu.mainPanel;
}

void buildMenuRewards(const MenuParts& p, platform::GameObject& body, platform::Vec2 size) {
  buildMissionsPanel(p.ui, p.canvas, body, size);
  buildGiftPanel(p.ui, p.canvas);
  // Payments at the first frame and purchases in the shop show in the menu's total at once.
  p.canvas.addComponent<CoinTotalLabel>().label = p.menu.coins;
}

}  // namespace scenes
