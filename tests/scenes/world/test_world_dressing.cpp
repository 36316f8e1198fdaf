// Every world dresses its runner as the stored selection: the skin, the accessories and, once
// earned, the sword.
#include <gtest/gtest.h>

#include <memory>

#include "flow/shop_menu.h"
#include "names/scene_names.h"
#include "persistence/keys.h"
#include "persistence/progress_store.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/prefs.h"
#include "scenes/register.h"
#include "support/basics.h"

namespace {

struct Dressed {
  std::string skin;
  std::vector<std::string> shown;
};

// The selection goes into the store before the scene loads, and a single frame is stepped after
// it, so the runner has to be dressed by the end of that first frame.
Dressed runWorld(std::string_view world, int player, int swords) {
  platform::Engine engine({.seed = 1, .logToStderr = false});
  platform::HeadlessRunner runner(engine, 1.0f / 60.0f, 540, 960);
  auto& store = fixtures::installProgress(engine, fixtures::onDevice("dressing-device"));
  store.setInt(persistence::keys::Player, player);
  // The sword count is stored under the first entry of kItemKeys; reordering that table would make
  // this set another item's count.
  store.setInt(persistence::kItemKeys.front().count, swords);
  scenes::registerAll(engine);
  engine.scenes().load(std::string(world));
  runner.step();
  Dressed d;
  auto* shop = engine.findWithTag("Player")->getComponent<flow::ShopMenu>();
  // Without a shop the result stays empty, so the skin comparison in the test fails instead of a
  // null pointer being followed.
  if (!shop) return d;
  auto* renderer = shop->PlayerMesh->getComponent<platform::MeshRenderer>();
  d.skin = renderer->material()->mainTexture()->name;
  // Names are collected in this order, so an expected list must follow it too: "kruk" before
  // "cap", "spectate" before "sword". An accessory under an inactive parent counts as not shown.
  for (const auto* o : {&shop->kruk, &shop->cap, &shop->spectate, &shop->hair, &shop->sword})
    if ((*o)->activeInHierarchy()) d.shown.push_back((*o)->name());
  return d;
}

}  // namespace

TEST(WorldDressing, EveryWorldsRunnerWearsTheStoredCharacter) {
  using V = std::vector<std::string>;
  // The sword cases sit on either side of the threshold: 99 leaves it hidden, 100 shows it. The
  // last case stores player 99 and expects CharacterSkin1, the same skin as player 1.
  struct Case {
    std::string_view world;
    int player, swords;
    const char* skin;
    V shown;
  } cases[] = {
      {names::scene::FarmWorld, 8, 0, "CharacterSkin8", {"kruk", "cap"}},
      {names::scene::NigthWorld, 9, 100, "CharacterSkin9", {"spectate", "sword"}},
      {names::scene::SnowWorld, 15, 99, "CharacterSkin15", {"hair"}},
      {names::scene::CityWorld, 14, 0, "CharacterSkin14", {}},
      {names::scene::NightWorld, 1, 0, "CharacterSkin1", {}},
      {names::scene::FarmWorld, 99, 0, "CharacterSkin1", {}},
  };
  for (const Case& c : cases) {
    const Dressed d = runWorld(c.world, c.player, c.swords);
    EXPECT_EQ(d.skin, c.skin) << c.world << " " << c.player;
    EXPECT_EQ(d.shown, c.shown) << c.world << " " << c.player;
  }
}
