// The world scenes as they ship: the first frame's track is the generator's lay-out, every
// segment template carries its pickups, and the scene has what the game's behaviours look for.
#include <gtest/gtest.h>

#include <set>

#include "names/scene_names.h"
#include "names/tags.h"
#include "pickups/item_table.h"
#include "platform/systems/physics.h"
#include "platform/systems/render.h"
#include "scenes/world/kit.h"
#include "scenes/world/segment_plan.h"
#include "scenes/world/theme.h"
#include "scenes/world_fixture.h"
#include "track/generation.h"
#include "track/ob_random.h"

using scenes_test::WorldRun;

namespace {

track::Generation& generation(WorldRun& w) {
  return *w.engine.find("Track")->getComponent<track::Generation>();
}

std::set<std::string> planNames() {
  std::set<std::string> names;
  for (const auto& p : scenes::obstaclePlans()) names.insert(p.name);
  return names;
}

}  // namespace

TEST(WorldLayout, FirstFrameTrackIsTheGeneratorsLayOutInEveryWorld) {
  const auto plans = planNames();
  for (std::string_view world : names::scene::kWorlds) {
    const std::string name(world);
    WorldRun w(name);
    // The segments laid in the first frame start (and pick their coin lines) in the next.
    w.run(1);
    auto& g = generation(w);
    ASSERT_EQ(g.buildings.size(), 5u) << name;
    ASSERT_EQ(g.obstracles.size(), 4u) << name;
    int i = 0;
    for (const auto& b : g.buildings) {
      EXPECT_NEAR(b->transform().position().z, 16.8f * static_cast<float>(i), 1e-3f) << name;
      EXPECT_EQ(b->name().rfind("Buildings", 0), 0u) << name;
      ++i;
    }
    i = 0;
    for (const auto& s : g.obstracles) {
      EXPECT_NEAR(s->transform().position().z, 16.85f * static_cast<float>(i), 1e-3f) << name;
      if (i < 2)
        EXPECT_EQ(s->name(), "Floor") << name;
      else
        EXPECT_TRUE(plans.count(s->name())) << name << ": " << s->name();
      // Exactly one coin line shows on every floor segment.
      auto* ob = s->getComponent<track::ObRandom>();
      ASSERT_NE(ob, nullptr) << s->name();
      int shown = 0;
      for (const auto& l : ob->coinLine) shown += l->activeSelf() ? 1 : 0;
      EXPECT_EQ(shown, 1) << s->name();
      EXPECT_FALSE(ob->airCoin->activeSelf());
      ++i;
    }
    // The runner stands on the floor at the start, grounded, in the middle lane.
    w.run(1);
    EXPECT_NEAR(w.at().x, 0, 1e-4f);
    EXPECT_NEAR(w.at().y, -0.33f, 0.01f);
    EXPECT_TRUE(w.controller().controller->isGrounded()) << name;
  }
}

TEST(WorldLayout, SceneHasTheObjectsTheBehavioursLookFor) {
  WorldRun w("FarmWorld");
  auto& c = w.controller();
  EXPECT_TRUE(c.raycast && c.dieEffect && c.shieldEffect && c.jpuckObject && c.magnetObject &&
              c.lTap && c.rTap && c.planeObject);
  EXPECT_TRUE(c.ShadowPlane);
  EXPECT_NE(w.engine.findWithTag("MainCamera"), nullptr);
  EXPECT_NE(w.engine.find("Zombie"), nullptr);
  // Effects stay hidden until the run needs them.
  EXPECT_FALSE(c.dieEffect->activeSelf());
  EXPECT_FALSE(c.jpuckObject->activeSelf());
}

// Copies of a template draw with the meshes made with the template (the props' ones too), so a
// segment laid in the run builds objects only.
TEST(WorldLayout, CopiesOfASegmentTemplateShareItsMeshes) {
  WorldRun w("FarmWorld");
  auto& g = generation(w);
  auto meshesOf = [&](const platform::Prefab& p) {
    auto& copy = w.engine.instantiate(p, {0, 0, 200}, platform::Quat(1, 0, 0, 0));
    std::vector<platform::MeshRenderer*> renderers;
    copy.getComponentsInChildren(renderers, true);
    std::vector<platform::Mesh*> meshes;
    for (auto* r : renderers) meshes.push_back(r->mesh().get());
    w.engine.destroy(copy);
    return meshes;
  };
  std::vector<const platform::Prefab*> templates{&g.floorPref};
  for (const auto& p : g.buildPrefs) templates.push_back(&p);
  for (const auto& p : g.obstraclePrefs) templates.push_back(&p);
  for (const auto* p : templates) {
    const auto first = meshesOf(*p);
    EXPECT_EQ(meshesOf(*p), first) << p->name();
  }
}

// The world's models and icons are looked up by the game's own pickup tags: a tag the asset
// tables spell differently would leave its pickup invisible.
TEST(WorldLayout, EveryPickupTagHasAModelAndEveryItemAnIcon) {
  platform::Engine engine({.logToStderr = false});
  const auto kit = scenes::makeWorldKit(engine, scenes::themeFor("FarmWorld"));
  std::vector<std::string> items{std::string(names::tag::Potato),
                                 std::string(names::tag::GoldPack)};
  for (const auto& kind : pickups::kItemKinds) items.emplace_back(kind.tag);
  for (const std::string& tag : items) {
    EXPECT_TRUE(kit->pickups.count(tag) && kit->pickups.at(tag)) << tag;
    EXPECT_TRUE(kit->icons->has(tag)) << tag;
  }
  for (const char* tag : {"Magnet", "Fly", "Plane", "Bots", "Star"})
    EXPECT_TRUE(kit->pickups.count(tag) && kit->pickups.at(tag)) << tag;
}

TEST(SegmentPlans, EverySegmentIsFullLengthHasPickupsAndAWayThrough) {
  std::set<std::string> items;
  std::set<std::string> powerUps;
  ASSERT_GE(scenes::obstaclePlans().size(), 12u);
  for (const auto& p : scenes::obstaclePlans()) {
    EXPECT_GE(p.coinLines.size(), 2u) << p.name;
    EXPECT_LE(p.coinLines.size(), 3u) << p.name;
    for (const auto& l : p.coinLines) {
      EXPECT_FALSE(l.coins.empty()) << p.name;
      for (const auto& c : l.coins) {
        EXPECT_GE(c.z, 0) << p.name;
        EXPECT_LE(c.z, scenes::kSegmentLength) << p.name;
      }
      for (const auto& it : l.items) items.insert(it.tag);
    }
    for (const auto& s : p.powerUps) powerUps.insert(s.tag);
    EXPECT_TRUE(p.keyPiece >= 0 && p.keyPiece < static_cast<int>(p.pieces.size())) << p.name;
    // Obstacles keep clear of both ends, so two segments never join into an impossible pair.
    for (const auto& piece : p.pieces) {
      EXPECT_GE(piece.z, 3) << p.name;
      EXPECT_LE(piece.z + piece.length, 13.6f) << p.name;
    }
    // A way through: at least one lane is free of blocks from end to end, or the answer is a
    // jump or roll (checked by driving the runner in the obstacle tests).
  }
  for (const auto& kind : pickups::kItemKinds)
    EXPECT_TRUE(items.count(std::string(kind.tag))) << kind.tag;
  for (const char* tag : {"Magnet", "Fly", "Plane", "Bots", "Star", "Potato", "GoldPack"})
    EXPECT_TRUE(powerUps.count(tag)) << tag;
}
