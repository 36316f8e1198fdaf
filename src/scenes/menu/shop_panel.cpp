#include "scenes/menu/shop_panel.h"

#include "assets/character_skins.h"
#include "assets/mesh_kit.h"
#include "names/icons.h"
#include "run/char_rotate.h"
#include "scenes/menu/coin_total_label.h"
#include "scenes/menu/shop_window_watch.h"

namespace scenes {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// The window's layout, in canvas units of the portrait reference (1080 x 1920).
constexpr float kArrowSize = 180;
constexpr float kStageMiddle = 0.53f;  // the preview stands here, as a fraction of the height
const Vec2 kCard{980, 400};

// The top 220 units stay clear for the menu's own bar (coin total, best score).
void topBar(const UiKit& kit, GameObject& window, bool ownCoinTotal) {
  kit.ribbon("ShopTitleRibbon", &window,
             {.anchor = {0.5f, 1}, .offset = {0, -240}, .size = {620, 140}, .pivot = {0.5f, 1}},
             colour::Orange, "CHARACTERS", "ShopTitle");
  if (!ownCoinTotal) return;
  const Pill coins =
      kit.pill("ShopCoins", &window, {.anchor = {0, 1}, .offset = {270, -100}, .size = {420, 104}},
               kit.picture(names::icon::Coin), "0", {.numberRoom = 7});
  window.addComponent<CoinTotalLabel>().label = *coins.text;
}

void arrows(const UiKit& kit, GameObject& window, flow::ShopMenu& shop, ShopWindowWatch& watch) {
  const float y = (kStageMiddle - 0.5f) * 1920;
  watch.prev = kit.bigButton("ShopPrevButton", &window,
                             {.anchor = {0, 0.5f}, .offset = {120, y}, .size = Vec2(kArrowSize)},
                             {.color = colour::Blue, .icon = kit.picture(names::icon::ArrowLeft)},
                             [&shop] { shop.lRow(); });
  watch.next = kit.bigButton("ShopNextButton", &window,
                             {.anchor = {1, 0.5f}, .offset = {-120, y}, .size = Vec2(kArrowSize)},
                             {.color = colour::Blue, .icon = kit.picture(names::icon::ArrowRight)},
                             [&shop] { shop.rRow(); });
}

// The card under the stage: which character, then the price and BUY, or SELECT.
void card(const UiKit& kit, GameObject& window, flow::ShopMenu& shop, ShopWindowWatch& watch) {
  auto& c = kit.rounded("ShopCard", &window,
                        {.anchor = {0.5f, 0}, .offset = {0, 90}, .size = kCard, .pivot = {0.5f, 0}},
                        colour::WindowRim, 60);
  kit.roundedFill("ShopCardInner", &c, kCard, colour::Window, 52, 10);
  watch.counter = kit.shadowLabel("ShopCounter", &c,
                                  {.anchor = {0.5f, 1}, .offset = {0, -62}, .size = {400, 80}},
                                  "1 / 15", {.size = 58});
  shop.SkinName =
      kit.label("ShopSkinName", &c, {.anchor = {0.5f, 1}, .offset = {0, -125}, .size = {700, 50}},
                "", {.size = 40});

  auto& buy = kit.element("ShopBuyGroup", &c,
                          {.anchor = {0.5f, 0}, .offset = {0, 125}, .size = {900, 170}});
  const Pill price =
      kit.pill("ShopPrice", &buy, {.anchor = {0, 0.5f}, .offset = {230, 0}, .size = {380, 110}},
               kit.picture(names::icon::Coin), "");
  shop.price = *price.text;
  kit.bigButton("ShopBuyButton", &buy,
                {.anchor = {1, 0.5f}, .offset = {-215, 0}, .size = {400, 160}},
                {.color = colour::Green, .caption = "BUY"}, [&shop] { shop.BuyButton(); });
  shop.buyBtn = buy;

  auto& select = kit.bigButton(
      "ShopSelectButton", &c, {.anchor = {0.5f, 0}, .offset = {0, 125}, .size = {560, 160}},
      {.color = colour::Orange, .caption = "Select"}, [&shop] { shop.SelectButton(); });
  shop.selectBtn = select;
  shop.selectButtonText = *UiKit::caption(select);
  select.setActive(false);
}

// The reward button, the rewarded advert over everything, and the window that names the prize.
void reward(const UiKit& kit, GameObject& window, flow::ShopMenu& shop) {
  auto& button = kit.bigButton("RewardButton", &window,
                               {.anchor = {0, 1}, .offset = {190, -470}, .size = {300, 120}},
                               {.color = colour::Purple,
                                .caption = "FREE",
                                .icon = kit.picture(names::icon::Film),
                                .fontSize = 52},
                               [&shop] { shop.RewardVideo(); });
  shop.rewardButton = button;

  auto& win = kit.fill("RewardWindow", &window, colour::Clear, false);
  auto& box = kit.rounded("RewardBox", &win, {.offset = {0, 420}, .size = {760, 300}},
                          colour::WindowRim, 60);
  kit.roundedFill("RewardBoxInner", &box, {760, 300}, colour::Window, 52, 10);
  kit.icon("RewardCoin", &box, {.anchor = {0.5f, 1}, .offset = {0, -80}, .size = {110, 110}},
           kit.picture(names::icon::Coin));
  shop.rewardInfo = kit.shadowLabel("RewardInfo", &box,
                                    {.anchor = {0.5f, 0}, .offset = {0, 80}, .size = {720, 90}}, "",
                                    {.size = 62, .color = colour::Gold});
  win.setActive(false);
  shop.rewardWindow = win;

  // The house stand-in for a rewarded video: a full-screen panel that runs for a few seconds.
  auto& advert = kit.fill("RewardAdvert", &window, colour::Ink, true);
  kit.icon("RewardAdvertFilm", &advert, {.offset = {0, 160}, .size = {260, 260}},
           kit.picture(names::icon::Film));
  kit.shadowLabel("RewardAdvertTitle", &advert, {.offset = {0, -60}, .size = {900, 110}},
                  "SPUDRUN ADVERT", {.size = 84, .color = colour::Gold});
  kit.label("RewardAdvertNote", &advert, {.offset = {0, -170}, .size = {900, 70}},
            "Your reward comes when it ends", {.size = 46});
  advert.setActive(false);
  shop.rewardAdvert = advert;
}

}  // namespace

ShopLook makeShopLook() {
  ShopLook look;
  look.skins = assets::makeCharacterSkins();
  look.accessories = assets::makeAccessoryMeshes();
  look.plain = std::make_shared<platform::Material>();
  return look;
}

ShopLook shopLookOf(const WorldKit& kit) {
  return {kit.characterSkins, kit.accessories, kit.world};
}

void buildShopPanel(const UiKit& kit, GameObject& window, flow::ShopMenu& shop, bool ownCoinTotal) {
  auto& watch = window.addComponent<ShopWindowWatch>();
  watch.shop = shop;
  topBar(kit, window, ownCoinTotal);
  arrows(kit, window, shop, watch);
  card(kit, window, shop, watch);
  reward(kit, window, shop);
}

void dressShopCharacter(platform::Engine& e, GameObject& window, GameObject& character,
                        const assets::CharacterParts& parts, const ShopLook& look,
                        const platform::MaterialPtr& skin, flow::ShopMenu& shop) {
  const auto a = assets::buildAccessories(e, parts, look.accessories, skin, look.plain, "Menu");
  a.hair->setName("hair");
  shop.skins = look.skins;
  shop.PlayerMesh = *parts.torso;
  bindAccessories(e, a, shop.krukMenu, shop.capMenu, shop.spectMenu, shop.hair, &shop.sword);

  // The stand: under the window, so it is there only while the shop is.
  auto& stand = e.createObject("ShopStand", &window);
  stand.transform().setPosition(character.transform().position() + Vec3(0, assets::kFootHeight, 0));
  const auto disc = assets::MeshKit()
                        .cylinder({0, -0.06f, 0}, 0.72f, 0.12f, assets::rgb(250, 200, 60), 24)
                        .cylinder({0, -0.2f, 0}, 0.8f, 0.18f, assets::rgb(150, 90, 200), 24)
                        .build();
  stand.addComponent<platform::MeshRenderer>(disc, look.plain);
  window.addComponent<run::CharRotate>().Player = character;
  if (auto* watch = window.getComponent<ShopWindowWatch>()) watch->turned = character;
}

ShopWindow buildShopWindow(const UiKit& kit, GameObject& canvas, const ShopCharacter& character,
                           const ShopLook& look, std::function<void()> onClose, bool ownCoinTotal) {
  platform::Engine& e = kit.engine();
  // On the canvas, awake from the scene's start: the first start and the dressing happen then.
  auto& shop = canvas.addComponent<flow::ShopMenu>();
  auto& window = kit.fill("CharacterStore", &canvas, colour::Clear, true);
  buildShopPanel(kit, window, shop, ownCoinTotal);
  kit.bigButton(
      "ShopCloseButton", &window, {.anchor = {1, 1}, .offset = {-100, -305}, .size = {140, 140}},
      {.color = colour::Red, .icon = kit.picture(names::icon::Close)}, std::move(onClose));
  dressShopCharacter(e, window, *character.root, character.parts, look, character.skin, shop);
  window.setActive(false);
  return {&window, &shop, window.getComponent<ShopWindowWatch>()};
}

void bindAccessories(platform::Engine& e, const assets::Accessories& a,
                     flow::ShopMenu::Object& kruk, flow::ShopMenu::Object& cap,
                     flow::ShopMenu::Object& spectate, flow::ShopMenu::Object& hair,
                     flow::ShopMenu::Object* sword) {
  kruk = *a.kruk;
  cap = *a.cap;
  spectate = *a.spectate;
  hair = *a.hair;
  if (sword)
    *sword = *a.sword;
  else
    e.destroy(*a.sword);
}

}  // namespace scenes
