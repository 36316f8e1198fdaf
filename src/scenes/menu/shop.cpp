#include "scenes/menu/shop.h"

#include "flow/menu.h"
#include "names/icons.h"
#include "pickups/item_table.h"
#include "scenes/menu/coin_total_label.h"
#include "scenes/menu/gift_panel.h"
#include "scenes/menu/mission_notice.h"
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

namespace {

// The banner that tells of missions paid as the menu opened, over every panel.
void missionNotice(const MenuParts& p, pickups::MissionsList& list) {
  const UiKit& ui = p.ui;
  const platform::Vec2 size{980, 150};
  auto& banner =
      ui.rounded("MissionNotice", &p.canvas,
                 {.anchor = {0.5f, 1}, .offset = {0, -215}, .size = size, .pivot = {0.5f, 1}},
                 colour::WindowRim, 60);
  ui.roundedFill("MissionNoticeInner", &banner, size, colour::Window, 52, 10);
  auto& icon = ui.icon("MissionNoticeIcon", &banner,
                       {.anchor = {0, 0.5f}, .offset = {95, 0}, .size = {110, 110}},
                       ui.picture(names::icon::Coin));
  auto& text = ui.shadowLabel("MissionNoticeText", &banner,
                              {.anchor = {0, 0.5f}, .offset = {570, 0}, .size = {780, 120}}, "",
                              {.size = 46, .color = colour::Gold});
  // On the canvas, which ticks while the banner is hidden.
  auto& notice = p.canvas.addComponent<MissionNotice>();
  notice.list = list;
  notice.banner = banner;
  notice.text = text;
  notice.icon = icon;
  notice.picture = [icons = p.kit->icons](std::size_t row) {
    return icons->picture(pickups::kMissionRows[row].kind().tag);
  };
  banner.setActive(false);
}

}  // namespace

void buildMenuRewards(const MenuParts& p, platform::GameObject& body, platform::Vec2 size) {
  auto& list = buildMissionsPanel(p.ui, p.canvas, body, size);
  buildGiftPanel(p.ui, p.canvas);
  // Payments at the first frame and purchases in the shop show in the menu's total at once.
  p.canvas.addComponent<CoinTotalLabel>().label = p.menu.coins;
  missionNotice(p, list);
}

}  // namespace scenes
