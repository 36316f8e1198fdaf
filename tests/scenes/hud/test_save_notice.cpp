// The notice that progress cannot be saved: shown in a world exactly while the store says so.
#include <gtest/gtest.h>

#include "scenes/hud/save_notice.h"
#include "scenes/world_fixture.h"

// Makes the world's preference store refuse saves and then accept them again, and checks that the
// banner follows within a frame each time.
TEST(SaveNotice, ShowsWhileTheStoreCannotSaveAndGoesWhenItCan) {
  scenes_test::WorldRun w("FarmWorld");
  // failSaves belongs to MemoryPrefs, so the cast relies on the world using that store.
  auto& prefs =
      static_cast<platform::MemoryPrefs&>(*w.engine.services().find<platform::PrefsStore>());
  // Searches afresh on each call, since a hidden banner is not found.
  auto banner = [&] { return w.engine.find("SaveNoticeBanner"); };
  ASSERT_TRUE(w.engine.find("SaveNotice") != nullptr) << "the world carries the notice";
  w.run(5);
  EXPECT_TRUE(banner() == nullptr) << "hidden objects are not found";

  prefs.failSaves(true);
  w.run(1);
  ASSERT_TRUE(banner() != nullptr);
  auto* text = w.engine.find("SaveNoticeTextFace");
  ASSERT_TRUE(text != nullptr);
  EXPECT_EQ(text->getComponent<platform::Text>()->text(), "progress cannot be saved right now");

  prefs.failSaves(false);
  w.run(1);
  EXPECT_TRUE(banner() == nullptr);
}
