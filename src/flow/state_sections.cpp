/*
 * Builds five named sections of JSON describing the running game, for the engine to collect. Each
 * builder looks up its component when it is called and reads it without changing it, so the values
 * are those of that moment and of the active scene. The loader is the exception: it comes from
 * SceneLoader's own accessor, not from a search of the scene. Each builder also copes with its
 * component being absent, so a section can be asked for in a scene that lacks it.
 */
#include "flow/state_sections.h"

#include "flow/daily_gift.h"
#include "flow/game_controll.h"
#include "flow/menu.h"
#include "flow/scene_loader.h"
#include "flow/shop_menu.h"
#include "pickups/item_absorb.h"
#include "platform/core/engine.h"

namespace flow {

namespace {

// The first component of type T in the running scene, or null.
template <class T>
T* findInScene(platform::Engine& engine) {
  // The search follows the scene's object order, so with two components of one type the earlier
  // object's is reported.
  for (const auto& o : engine.activeScene().objects())
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

// An object that is on under a parent that is off does not count as shown here, while set below
// reads only the object's own switch. An empty handle gives false in both.
bool shown(const platform::Handle<platform::GameObject>& o) { return o && o->activeInHierarchy(); }
bool set(const platform::Handle<platform::GameObject>& o) { return o && o->activeSelf(); }

// Null means there is no label at all, which keeps it apart from a label whose text is empty.
platform::Json labelText(const platform::Handle<platform::Text>& t) {
  return t ? platform::Json(t->text()) : platform::Json(nullptr);
}

platform::Json hud(platform::Engine& engine) {
  platform::Json out = platform::Json::object();
  // Without this component the section keeps its keys: label texts become null, the panel flags
  // false and stars 0.
  const GameControll* gc = findInScene<GameControll>(engine);
  out["coins"] = gc ? labelText(gc->coine) : nullptr;
  out["distance"] = gc ? labelText(gc->distance) : nullptr;
  out["potatoes"] = gc ? labelText(gc->potatoCount) : nullptr;
  out["runPanelShown"] = gc && shown(gc->MainMenuPanel);
  out["saveMePanelShown"] = gc && shown(gc->SaveLifePanel);
  out["gameOverShown"] = gc && shown(gc->GameOverPanel);
  // Counts the star objects showing now, so the number drops to 0 while their panel is hidden.
  int stars = 0;
  if (gc)
    for (const auto& s : gc->starsRate) stars += shown(s) ? 1 : 0;
  out["stars"] = stars;
  const pickups::itemAbsorb* ia = findInScene<pickups::itemAbsorb>(engine);
  // The label may still hold an earlier message after its window closes, so the text is given only
  // while the window shows.
  out["info"] = ia && shown(ia->infoWindow) ? labelText(ia->infoText) : nullptr;
  return out;
}

platform::Json shop(platform::Engine& engine) {
  platform::Json out = platform::Json::object();
  const ShopMenu* sm = findInScene<ShopMenu>(engine);
  // An empty object, without any keys, tells that this scene has no shop.
  if (!sm) return out;
  out["numb"] = sm->numb;
  out["isMenu"] = sm->isMenu;
  out["price"] = labelText(sm->price);
  out["selectButtonText"] = labelText(sm->selectButtonText);
  // What the shop has set, whether or not its window is open now.
  out["buyShown"] = set(sm->buyBtn);
  out["selectShown"] = set(sm->selectBtn);
  out["swordShown"] = set(sm->sword);
  // This is 0 until Check has run, and it can differ from numb + 1 while the player browses.
  out["applied"] = sm->applied();
  platform::Json names = platform::Json::array();
  // Pointers avoid copying the handles. Names come out in this fixed order, the runner's
  // accessories before the shop's copies, and hair last.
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

// The four upgrade tracks under the names outside tools read.
template <class Fn>
platform::Json perTrack(const Menu& m, Fn&& value) {
  // Each value call gets a track's level, bar and price label and picks the one it needs, so
  // levels, prices and bars share the same four keys.
  platform::Json out = platform::Json::object();
  out["magnet"] = value(m.magLevel, m.magnetP, m.tMagnit);
  out["boots"] = value(m.botLevel, m.ShouseP, m.tShouses);
  out["carpet"] = value(m.koverLevel, m.KoverP, m.tKover);
  out["doubleCoins"] = value(m.dcLevel, m.dcP, m.tdoublecoin);
  return out;
}

platform::Json menu(platform::Engine& engine) {
  const Menu* m = findInScene<Menu>(engine);
  // The whole section is null here, unlike the empty object that shop and gift return.
  if (!m) return nullptr;
  using Bar = Menu::Bar;
  using Label = Menu::Label;
  platform::Json out = platform::Json::object();
  out["coins"] = labelText(m->coins);
  out["bestScore"] = labelText(m->goBScore);
  out["levels"] =
      perTrack(*m, [](int level, const Bar&, const Label&) { return platform::Json(level); });
  out["prices"] =
      perTrack(*m, [](int, const Bar&, const Label& price) { return labelText(price); });
  // The fill is passed on as the bar holds it, and a missing bar gives null rather than 0, which
  // would read as an empty bar.
  out["bars"] = perTrack(*m, [](int, const Bar& bar, const Label&) {
    return bar ? platform::Json(bar->fillAmount()) : platform::Json(nullptr);
  });
  platform::Json panels = platform::Json::object();
  panels["main"] = shown(m->mainPanel);
  panels["store"] = shown(m->storeWindow);
  panels["settings"] = shown(m->settingpage);
  panels["quit"] = shown(m->quitPanel);
  panels["achievements"] = shown(m->achivementPanel);
  panels["characterStore"] = shown(m->characterStore);
  panels["loadingBar"] = shown(m->backgroundBar);
  out["panels"] = std::move(panels);
  out["loadingText"] = labelText(m->progressText);
  return out;
}

platform::Json flowState(platform::Engine& engine) {
  platform::Json out = platform::Json::object();
  const SceneLoader* l = SceneLoader::sceneLoader(engine);
  platform::Json tiles = platform::Json::array();
  // The array has four entries whenever a loader exists; they are zeros until an order has been
  // written.
  if (l)
    for (int t : l->tiles) tiles.push(t);
  // Null marks a missing loader, as an empty array could be taken for an order with no worlds.
  out["tiles"] = l ? std::move(tiles) : platform::Json(nullptr);
  out["indexsh"] = l ? platform::Json(l->indexsh) : platform::Json(nullptr);
  out["sceneName"] = l ? platform::Json(l->sceneName) : platform::Json(nullptr);
  out["loadingScreenShown"] = l && shown(l->loadingScreen);
  out["isShow"] = l && l->isShow;
  return out;
}

}  // namespace

void registerStateSections(platform::Engine& engine) {
  // The functions themselves are handed over, so nothing is read from a scene at this point.
  engine.addStateSection("hud", hud);
  engine.addStateSection("shop", shop);
  engine.addStateSection("gift", gift);
  engine.addStateSection("menu", menu);
  engine.addStateSection("flow", flowState);
}

}  // namespace flow
