#include "flow/state_sections.h"

#include "flow/daily_gift.h"
#include "flow/game_controll.h"
#include "flow/shop_menu.h"
#include "pickups/item_absorb.h"
#include "platform/engine.h"

namespace flow {

namespace {

// The first component of type T in the running scene, or null.
template <class T>
T* findInScene(platform::Engine& engine) {
  for (const auto& o : engine.activeScene().objects())
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

bool shown(const platform::Handle<platform::GameObject>& o) { return o && o->activeInHierarchy(); }
bool set(const platform::Handle<platform::GameObject>& o) { return o && o->activeSelf(); }

platform::Json labelText(const platform::Handle<platform::Text>& t) {
  return t ? platform::Json(t->text()) : platform::Json(nullptr);
}

platform::Json hud(platform::Engine& engine) {
  platform::Json out = platform::Json::object();
  const GameControll* gc = findInScene<GameControll>(engine);
  out["coins"] = gc ? labelText(gc->coine) : nullptr;
  out["distance"] = gc ? labelText(gc->distance) : nullptr;
  out["potatoes"] = gc ? labelText(gc->potatoCount) : nullptr;
  out["runPanelShown"] = gc && shown(gc->MainMenuPanel);
  out["saveMePanelShown"] = gc && shown(gc->SaveLifePanel);
  out["gameOverShown"] = gc && shown(gc->GameOverPanel);
  int stars = 0;
  if (gc)
    for (const auto& s : gc->starsRate) stars += shown(s) ? 1 : 0;
  out["stars"] = stars;
  const pickups::itemAbsorb* ia = findInScene<pickups::itemAbsorb>(engine);
  out["info"] = ia && shown(ia->infoWindow) ? labelText(ia->infoText) : nullptr;
  return out;
}

platform::Json shop(platform::Engine& engine) {
  platform::Json out = platform::Json::object();
  const ShopMenu* sm = findInScene<ShopMenu>(engine);
  if (!sm) return out;
  out["numb"] = sm->numb;
  out["isMenu"] = sm->isMenu;
  out["price"] = labelText(sm->price);
  out["selectButtonText"] = labelText(sm->selectButtonText);
  // What the shop has set, whether or not its window is open now.
  out["buyShown"] = set(sm->buyBtn);
  out["selectShown"] = set(sm->selectBtn);
  out["swordShown"] = set(sm->sword);
  out["applied"] = sm->applied();
  platform::Json names = platform::Json::array();
  for (const auto* o :
       {&sm->kruk, &sm->cap, &sm->spectate, &sm->krukMenu, &sm->capMenu, &sm->spectMenu, &sm->hair})
    if (set(*o)) names.push((*o)->name());
  out["accessories"] = std::move(names);
  return out;
}

platform::Json gift(platform::Engine& engine) {
  platform::Json out = platform::Json::object();
  const DailyGift* g = findInScene<DailyGift>(engine);
  if (!g) return out;
  out["DaysCount"] = g->DaysCount;
  out["CanUserGetGift"] = g->CanUserGetGift;
  out["giftText"] = labelText(g->giftText);
  out["panelShown"] = shown(g->giftProgress);
  return out;
}

}  // namespace

void registerStateSections(platform::Engine& engine) {
  engine.addStateSection("hud", hud);
  engine.addStateSection("shop", shop);
  engine.addStateSection("gift", gift);
}

}  // namespace flow
