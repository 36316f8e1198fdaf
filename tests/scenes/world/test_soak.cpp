// Long autoplay runs in every world: nothing crashes, segments and effects are destroyed as the
// runner passes them, and the number of live objects stays bounded. The full 36,000 frames run in
// the release build; the sanitizer build runs a tenth of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "names/scene_names.h"
#include "scenes/world/autoplay.h"
#include "scenes/world/theme.h"
#include "scenes/world_fixture.h"

using scenes_test::WorldRun;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kFrames = 3600;
#else
constexpr int kFrames = 36000;
#endif

}  // namespace

TEST(Soak, AutoplayRunsEveryWorldWithBoundedObjects) {
  for (std::string_view world : names::scene::kWorlds) {
    const std::string name(world);
    WorldRun w(name, {}, 7, true);
    w.run(60);
    const std::size_t settled = w.engine.objectCount();
    std::size_t most = settled;
    float farthest = 0;
    for (int i = 0; i < kFrames; i += 60) {
      w.run(60);
      most = std::max(most, w.engine.objectCount());
      farthest = std::max(farthest, w.at().z);
    }
    EXPECT_EQ(w.engine.scenes().activeName(), name);
    // Nine segments at most, each a few hundred objects at worst, plus the runner and the HUD.
    EXPECT_LT(most, settled * 3 / 2) << name;
    EXPECT_GT(farthest, kFrames / 60.0f * 5) << name;
  }
}
