// The world assets kept once per process: a reload draws with the same meshes and pictures but
// with materials of its own, themes share by style, and work set going is waited for.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/pictures.h"
#include "names/scene_names.h"
#include "platform/systems/render.h"
#include "scenes/world/asset_cache.h"
#include "scenes/world/kit.h"
#include "scenes/world/segment_plan.h"
#include "scenes/world_fixture.h"
#include "track/shader_seting.h"

namespace {

struct Drawn {
  platform::MaterialPtr sky, blocks;
  platform::TexturePtr skyPicture;
  platform::MeshPtr torso;
};

Drawn drawn(platform::Engine& e) {
  Drawn d;
  auto& scene = e.system<platform::RenderSystem>();
  d.sky = scene.skyMaterial();
  d.skyPicture = d.sky ? d.sky->mainTexture() : nullptr;
  if (auto* look = e.find("WorldLook"))
    if (auto* sway = look->getComponent<track::ShaderSeting>())
      d.blocks = sway->blocksMaterialList.at(0);
  if (auto* torso = e.find("Torso"))
    if (auto* r = torso->getComponent<platform::MeshRenderer>()) d.torso = r->mesh();
  return d;
}

}  // namespace

TEST(WorldAssets, ReloadKeepsMeshesAndPicturesButMakesNewMaterials) {
  scenes_test::WorldRun w(std::string(names::scene::FarmWorld));
  w.run(30);
  const Drawn before = drawn(w.engine);
  ASSERT_TRUE(before.sky && before.blocks && before.skyPicture && before.torso);
  // The sway has written its bend into this load's block material.
  ASSERT_TRUE(before.blocks->hasVector("_QOffset"));

  w.engine.scenes().load(std::string(names::scene::FarmWorld));
  w.runner.step();
  const Drawn after = drawn(w.engine);
  ASSERT_TRUE(after.sky && after.blocks);
  EXPECT_EQ(after.skyPicture, before.skyPicture);
  EXPECT_EQ(after.torso, before.torso);
  EXPECT_NE(after.sky, before.sky);
  EXPECT_NE(after.blocks, before.blocks);
}

// A reload's segment templates draw with the meshes of the last load's: every plan's, made once.
TEST(WorldAssets, KitsOfOneThemeShareTheSegmentMeshes) {
  platform::Engine engine({.logToStderr = false});
  const auto theme = scenes::themeFor(names::scene::FarmWorld);
  const auto first = scenes::makeWorldKit(engine, theme);
  const auto second = scenes::makeWorldKit(engine, theme);
  ASSERT_TRUE(first->track);
  EXPECT_EQ(first->track, second->track);
  EXPECT_NE(first->world, second->world);
  EXPECT_EQ(first->track->floors.size(), scenes::obstaclePlans().size() + 1);
  for (const auto& plan : scenes::obstaclePlans())
    EXPECT_TRUE(first->track->floors.count(plan.name) &&
                first->track->floors.at(plan.name)->statics)
        << plan.name;
  for (const auto& building : first->track->buildings) EXPECT_TRUE(building && building->strip);
}

TEST(WorldAssets, ThemesOfOneStyleShareTheirAssetsAndOthersHaveTheirOwn) {
  platform::Engine engine({.logToStderr = false});
  auto& cache = scenes::worldAssets(engine);
  const auto& nigth = cache.theme(scenes::themeFor(names::scene::NigthWorld));
  const auto& night = cache.theme(scenes::themeFor(names::scene::NightWorld));
  const auto& snow = cache.theme(scenes::themeFor(names::scene::SnowWorld));
  EXPECT_EQ(nigth.skyPicture, night.skyPicture);
  EXPECT_EQ(nigth.music, night.music);
  EXPECT_NE(nigth.skyPicture, snow.skyPicture);
  EXPECT_NE(nigth.music, snow.music);
  ASSERT_TRUE(snow.music);
  EXPECT_GT(snow.music->frames(), 0u);
}

// A front end sets the first scene's assets going before its window opens; a start that fails
// there ends the engine with the work still under way, which must wait for it, not leave it
// running (the sanitizer build sees a thread or a block left behind).
TEST(WorldAssets, PreparedWorkEndsWithTheEngine) {
  for (std::string_view scene : {names::scene::SnowWorld, names::scene::Logo}) {
    platform::Engine engine({.logToStderr = false});
    scenes::prepareScene(engine, scene);
    EXPECT_TRUE(engine.globals().has<scenes::WorldAssetCache>()) << scene;
  }
}

// Every scene that shows icons shows the one sheet: the world kit's is the one asked for alone.
// A sheet drawn for a denser screen is the same picture with more pixels: each cell's pixel is
// the mean of its block there, up to the edges' antialiasing, and its pictures keep their place.
TEST(WorldAssets, ADenserIconSheetDrawsTheSamePictures) {
  const assets::IconSheet one(1), three(3);
  EXPECT_EQ(three.texture()->width(), 3 * one.texture()->width());
  EXPECT_EQ(three.texture()->height(), 3 * one.texture()->height());
  for (const char* name : {"Coin", "StarOn", "Potato", "Disc", "Vibrate"}) {
    const platform::Picture a = one.picture(name), b = three.picture(name);
    EXPECT_FLOAT_EQ(b.source.x, 3 * a.source.x) << name;
    EXPECT_FLOAT_EQ(b.source.y, 3 * a.source.y) << name;
    EXPECT_FLOAT_EQ(b.source.width, 3 * a.source.width) << name;
    // Rows of the picture's rectangle count from the bottom; the texture's from the top.
    const int x0 = static_cast<int>(a.source.x);
    const int y0 = one.texture()->height() - static_cast<int>(a.source.y + a.source.height);
    double differ = 0;
    for (int y = 0; y < assets::IconSheet::kCell; ++y)
      for (int x = 0; x < assets::IconSheet::kCell; ++x) {
        const platform::Color p = one.texture()->pixel(x0 + x, y0 + y);
        float alpha = 0;
        for (int dy = 0; dy < 3; ++dy)
          for (int dx = 0; dx < 3; ++dx)
            alpha += three.texture()->pixel(3 * (x0 + x) + dx, 3 * (y0 + y) + dy).a / 9;
        differ += std::abs(alpha - p.a);
      }
    // The mean difference in coverage over the cell, against 1 for unlike pictures.
    EXPECT_LT(differ / (assets::IconSheet::kCell * assets::IconSheet::kCell), 0.02) << name;
  }
}

TEST(WorldAssets, TheIconSheetIsMadeOnce) {
  platform::Engine engine({.logToStderr = false});
  const auto sheet = scenes::iconSheet(engine);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->has("Coin"));
  EXPECT_EQ(scenes::iconSheet(engine), sheet);
  EXPECT_EQ(scenes::worldAssets(engine).shared().icons, sheet);
}
