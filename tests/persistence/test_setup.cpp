// The one set-up of an engine: every service of the set, the pump, and the progress store over
// the set's preference store and device; an engine that skipped it has no progress to fall back on.
#include <gtest/gtest.h>

#include "persistence/progress.h"
#include "persistence/setup.h"
#include "platform/core/engine.h"
#include "platform/services/service_pump.h"
#include "platform/services/service_set.h"

// Sets up an engine from a service set and follows one progress value down to the set's own
// preference table. Stores built by hand over that table then confirm which device the entry was
// written under. The second test leaves the set-up out and checks what a progress access does
// then, which depends on whether assertions are built in.
TEST(SetUp, TheProgressStoreWritesThroughTheSetsStoreUnderItsDevice) {
  platform::Engine engine({.seed = 1, .logToStderr = false});
  platform::ServiceSet services = platform::standInServices();
  auto prefs = std::make_unique<platform::MemoryPrefs>();
  // Taken before the pointer is moved away; moving a unique_ptr leaves the object in place, so the
  // reference still reaches the table the engine uses.
  platform::MemoryPrefs& table = *prefs;
  services.prefs = std::move(prefs);
  services.device = std::make_unique<platform::FixedDevice>("device-a");
  persistence::setUpServices(engine, std::move(services));

  persistence::progress(engine).setInt("Coins", 250);
  EXPECT_FALSE(table.table().entries().empty()) << "the entry lands in the set's own store";
  EXPECT_EQ(persistence::ProgressStore(table, engine.log(), "device-a").getInt("Coins"), 250);
  // Another device hashes to another name, so the same table yields no 250 here.
  EXPECT_NE(persistence::ProgressStore(table, engine.log(), "device-b").getInt("Coins"), 250);
  EXPECT_NE(engine.findSystem<platform::ServicePump>(), nullptr);
  // The casts give the unrelated service pointers one common type, which the braced list needs.
  for (auto* service : {static_cast<const void*>(engine.services().find<platform::Files>()),
                        static_cast<const void*>(engine.services().find<platform::Clock>()),
                        static_cast<const void*>(engine.services().find<platform::Http>()),
                        static_cast<const void*>(engine.services().find<platform::Phone>()),
                        static_cast<const void*>(engine.services().find<platform::Ads>()),
                        static_cast<const void*>(engine.services().find<platform::Clipboard>())})
    EXPECT_NE(service, nullptr);
  const platform::Json dump = engine.dumpState();
  // The progress appears twice in the state dump, at the top level and among the globals.
  ASSERT_NE(dump.get("progress"), nullptr);
  ASSERT_NE(dump.get("globals")->get("progress"), nullptr);
}

TEST(SetUpDeathTest, WithoutItProgressStopsADebugBuildAndIsNotKeptElsewhere) {
  platform::Engine engine({.seed = 1, .logToStderr = false});
#if SPUDRUN_ASSERTIONS
  // This style runs the test binary afresh for the death check instead of only forking, which
  // matters if other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(persistence::progress(engine), "assertion failed: no progress store is set up");
  EXPECT_DEATH(platform::installServices(engine, platform::ServiceSet{}),
               "assertion failed: a service set without one of the services");
#else
  // Without assertions the value survives between calls, but no preference service gets registered
  // and the log says that the set-up is missing.
  persistence::progress(engine).setInt("Coins", 7);
  EXPECT_EQ(persistence::progress(engine).getInt("Coins"), 7);
  EXPECT_EQ(engine.services().find<platform::PrefsStore>(), nullptr)
      << "nothing poses as the player's store";
  EXPECT_TRUE(engine.log().contains("no progress store is set up"));
#endif
}
