// The services as the app sets them up: each frame commits its writes to the data folder, polls
// HTTP and moves the advert on; a run of no frames still keeps what --set wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/cli.h"
#include "app/services_setup.h"
#include "app/spudrun_process.h"
#include "persistence/progress.h"
#include "persistence/progress_store.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/ads.h"
#include "platform/services/http.h"
#include "platform/services/sqlite_prefs.h"
#include "support/quiet_log.h"
#include "support/run_until.h"

using testing_support::ScratchDir;

namespace {

constexpr const char* kDevice = "app-test-device";

// An engine with the services of `spudrun --headless --data-dir <scratch>/data`.
struct AppRun {
  // Members are destroyed in reverse order, so the folder object outlives the engine whose
  // services write there, and the runner goes before the engine it was built on.
  ScratchDir home;
  platform::Engine engine{{.seed = 1, .logToStderr = false}};
  platform::HeadlessRunner frames{engine};

  // Goes through the real argument parser, so the services get the same options as a launch would.
  // A constructor cannot use ASSERT_TRUE, which returns from the function, hence the EXPECT_TRUE
  // followed by a check of the pointer.
  AppRun() {
    auto parsed = app::parseArgs(
        {"--headless", "--data-dir", (home / "data").string(), "--device-id", kDevice});
    const auto* options = std::get_if<app::Options>(&parsed);
    EXPECT_TRUE(options);
    std::string error;
    if (options) {
      EXPECT_TRUE(app::setupServices(engine, *options, error)) << error;
    }
  }
  persistence::ProgressStore& progress() { return persistence::progress(engine); }
  // "Coins" as another launch reading the data folder now would find it.
  int storedCoins() {
    // A second store on the same folder sees only what has been committed, not what the running
    // engine still holds. The fallback of -1 tells a missing entry from a stored 0.
    testing_support::QuietLog log;
    platform::SqlitePrefs file(home / "data", log);
    return persistence::ProgressStore(file, log, kDevice).getInt("Coins", -1);
  }
};

}  // namespace

TEST(AppServices, AFramesWritesReachTheDataFolderAtTheEndOfThatFrame) {
  AppRun run;
  run.progress().setInt("Coins", 42);
  EXPECT_EQ(run.storedCoins(), -1) << "written before the frame ended";
  run.frames.step();
  EXPECT_EQ(run.storedCoins(), 42);
  // A second round shows that the commit belongs to each frame and not just to the first.
  run.progress().setInt("Coins", 43);
  run.frames.step();
  EXPECT_EQ(run.storedCoins(), 43);
}

TEST(AppServices, EachFramePollsHttpAndMovesTheAdvertOn) {
  AppRun run;
  // The cast also checks that the headless setup chose the fake client; the pointer is used below,
  // so a null must end the test here.
  auto* http = dynamic_cast<platform::FakeHttp*>(run.engine.services().find<platform::Http>());
  ASSERT_TRUE(http);
  http->answer("https://time.test/now", 200, "12:00");
  platform::HttpHandle request = http->get("https://time.test/now");
  run.frames.step();
  EXPECT_TRUE(request->done());
  EXPECT_EQ(request->text(), "12:00");

  auto* ads = dynamic_cast<platform::HouseAds*>(run.engine.services().find<platform::Ads>());
  ASSERT_TRUE(ads);
  ASSERT_TRUE(testing_support::runUntil(
      run.frames, [&] { return ads->loaded(); }, 120, "the advert to load"));
  ads->showFullScreen();
  // Without this check the wait below would pass at once for an advert that never opened.
  ASSERT_TRUE(ads->shown());
  EXPECT_TRUE(testing_support::runUntil(
      run.frames, [&] { return !ads->shown(); }, 6 * 60, "the advert to close itself"));
}

TEST(AppServices, ARunOfNoFramesKeepsWhatSetWrote) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  // Both launches share this folder and device id. The second has no --set, so its 77 can only
  // come from what the first one stored.
  const std::string data = " --data-dir '" + (home / "data").string() + "' --device-id dev-a";
  ASSERT_EQ(testing_support::spudrun(home, "--headless --frames 0 --set Coins=77" + data), 0);
  std::string out;
  ASSERT_EQ(testing_support::spudrun(home, "--headless --frames 0 --dump-state" + data, &out), 0);
  EXPECT_NE(out.find("\"Coins\":77"), std::string::npos) << out;
}
