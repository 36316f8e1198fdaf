// Share: the capture a tenth of a second after a press, at the end of the drawn frame; the one
// screenshot file, replaced by each capture and cleared with every picture of the data folder;
// the share request, its text built by ShareRoomCode; the bounded wait for the file; a failed
// write sharing nothing; with background jobs, the encoding and the write off the frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/background_jobs.h"
#include "platform/services/service_pump.h"
#include "platform/services/service_set.h"
#include "share_fixture.h"
#include "social/share_record.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

using social_test::ShareWorld;

namespace {

// Files in memory that stop taking writes on request: a full disk, a folder gone read-only.
struct RefusingFiles final : platform::Files {
  const std::filesystem::path& dataDir() const override { return kept.dataDir(); }
  bool writeAll(const std::filesystem::path& f, std::span<const std::uint8_t> b) override {
    return !refuse && kept.writeAll(f, b);
  }
  bool exists(const std::filesystem::path& f) const override { return kept.exists(f); }
  std::vector<std::filesystem::path> list(const std::filesystem::path& folder,
                                          std::string_view pattern) const override {
    return kept.list(folder, pattern);
  }
  bool remove(const std::filesystem::path& f) override { return kept.remove(f); }
  platform::MemoryFiles kept{"/data"};
  bool refuse = true;
};

// Background work that waits until the test lets it run, on the test's own thread; its dones
// come back in the next collect, as a worker's would.
struct HeldJobs final : platform::BackgroundJobs {
  void post(std::function<void()> work, std::function<void()> done) override {
    held.push_back({std::move(work), std::move(done)});
  }
  void collect() override {
    auto due = std::move(finished);
    finished.clear();
    for (auto& d : due) d();
  }
  void release() {
    for (auto& [work, done] : held) {
      work();
      finished.push_back(std::move(done));
    }
    held.clear();
  }
  std::vector<std::pair<std::function<void()>, std::function<void()>>> held;
  std::vector<std::function<void()>> finished;
};

}  // namespace

TEST(Share, SaveAndShareImageCapturesTheDrawnFrameATenthOfASecondLaterAndShares) {
  ShareWorld w;
  const std::uint64_t pressed = w.frame();
  w.share->SaveAndShareImage();
  w.run(5);
  EXPECT_TRUE(w.capture->reads.empty()) << "captured before 0.1 s had passed";
  EXPECT_FALSE(w.files->exists(w.screenshotFile()));
  w.run(1);
  ASSERT_EQ(w.capture->reads.size(), 1u);
  EXPECT_EQ(w.capture->reads[0].frame, pressed + 6);
  EXPECT_TRUE(w.capture->reads[0].afterDrawing) << "read before the frame was drawn";

  // The PNG of the full capture, under the name with its underscore, shared in that frame.
  auto& files = static_cast<platform::MemoryFiles&>(*w.files);
  ASSERT_TRUE(files.exists("/data/_screenshot.png"));
  const auto png = platform::decodePng(files.files().at("/data/_screenshot.png"));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 54);
  EXPECT_EQ(png->height, 96);
  EXPECT_EQ(png->at(10, 10), (std::array<std::uint8_t, 4>{200, 40, 40, 255}));
  EXPECT_EQ(w.share->screenShotPath, "/data/_screenshot.png");
  ASSERT_EQ(w.phone->shares.size(), 1u);
  const platform::ShareRequest& r = w.phone->shares[0];
  EXPECT_EQ(r.subject, "Spud Run");
  EXPECT_EQ(r.text, "Join");
  EXPECT_EQ(r.link, "https://example.org/spudrun");
  EXPECT_EQ(r.file, "/data/_screenshot.png");
  EXPECT_EQ(r.mimeType, "image/png");
  EXPECT_EQ(r.chooserTitle, "Spud Run");
  EXPECT_EQ(social::shareRecord(w.engine).shares.size(), 1u);
  // The desktop's phone has no sheet of its own: the game's panel is asked to show it.
  EXPECT_EQ(w.sheets.size(), 1u);
}

// Where the platform has background jobs, the capture frame only reads the screen: the picture
// is encoded and written off the frame, and shared in the frame after its file is there. A
// Share gone by then (its scene left) shares nothing.
TEST(Share, WithBackgroundJobsTheFileIsWrittenOffTheFrameAndSharedOnceThere) {
  ShareWorld w;
  // The pump brings finished jobs back; it moves the network, ads and store along too.
  platform::ServiceSet others = platform::standInServices();
  w.engine.services().set<platform::Http>(std::move(others.http));
  w.engine.services().set<platform::Ads>(std::move(others.ads));
  w.engine.services().set<platform::PrefsStore>(std::move(others.prefs));
  w.engine.system<platform::ServicePump>();
  auto& jobs = w.engine.services().set<platform::BackgroundJobs>(std::make_unique<HeldJobs>());
  auto& held = static_cast<HeldJobs&>(jobs);
  w.share->SaveAndShareImage();
  w.run(10);
  ASSERT_EQ(w.capture->reads.size(), 1u);
  ASSERT_EQ(held.held.size(), 1u);
  EXPECT_FALSE(w.files->exists(w.screenshotFile())) << "written in the capture's frame";
  EXPECT_TRUE(w.phone->shares.empty());
  EXPECT_TRUE(w.share->screenShotPath.empty());

  held.release();
  EXPECT_TRUE(w.files->exists(w.screenshotFile()));
  EXPECT_TRUE(w.phone->shares.empty()) << "shared before the frame came back to it";
  w.run(1);
  ASSERT_EQ(w.phone->shares.size(), 1u);
  EXPECT_EQ(w.phone->shares[0].file, "/data/_screenshot.png");
  EXPECT_EQ(w.share->screenShotPath, "/data/_screenshot.png");
  const auto png = platform::decodePng(
      static_cast<platform::MemoryFiles&>(*w.files).files().at("/data/_screenshot.png"));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->at(10, 10), (std::array<std::uint8_t, 4>{200, 40, 40, 255}));

  w.share->SaveAndShareImage();
  w.run(10);
  ASSERT_EQ(held.held.size(), 1u);
  w.engine.scenes().registerSimple("Elsewhere", [](platform::Engine&) {});
  w.engine.scenes().load("Elsewhere");
  w.run(1);
  held.release();
  w.run(5);
  EXPECT_EQ(w.phone->shares.size(), 1u);
}

TEST(Share, APhoneWithItsOwnSheetGetsTheRequestAndTheGamesPanelStaysShut) {
  ShareWorld w;
  w.phone->nativeSheet = true;
  w.share->SaveAndShareImage();
  w.run(10);
  EXPECT_EQ(w.phone->shares.size(), 1u);
  EXPECT_TRUE(w.sheets.empty());
}

TEST(Share, ScreenshotWithoutShareOnlyWritesAfterItsOwnDelay) {
  ShareWorld w;
  const std::uint64_t from = w.frame();
  w.share->Screenshot(false, 0.5f);
  w.run(40);
  ASSERT_EQ(w.capture->reads.size(), 1u);
  EXPECT_EQ(w.capture->reads[0].frame, from + 30);
  EXPECT_TRUE(w.files->exists(w.screenshotFile()));
  EXPECT_TRUE(w.phone->shares.empty());
}

TEST(Share, TheDelayIsGameTime) {
  ShareWorld w;
  w.engine.time().setTimeScale(0.5f);
  const std::uint64_t from = w.frame();
  w.share->SaveAndShareImage();
  w.run(20);
  ASSERT_EQ(w.capture->reads.size(), 1u);
  EXPECT_EQ(w.capture->reads[0].frame, from + 12);
}

TEST(Share, EachCaptureReplacesTheOneFile) {
  ShareWorld w;
  w.share->SaveAndShareImage();
  w.run(10);
  w.capture->colour = {10, 200, 10, 255};
  w.share->SaveAndShareImage();
  w.run(10);
  auto& files = static_cast<platform::MemoryFiles&>(*w.files);
  ASSERT_EQ(files.files().size(), 1u);
  const auto png = platform::decodePng(files.files().at("/data/_screenshot.png"));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->at(0, 0), (std::array<std::uint8_t, 4>{10, 200, 10, 255}));
  EXPECT_EQ(w.phone->shares.size(), 2u);
}

// On disk: every picture directly in the data folder goes, and nothing else, not even what a
// link named like a picture points at.
TEST(Share, ClearingDeletesThePicturesOfTheDataFolderOnly) {
  testing_support::ScratchDir dir;
  testing_support::QuietLog log;
  const auto data = dir / "data";
  std::filesystem::create_directories(data / "keep.png");  // a folder, however it is named
  std::filesystem::create_directories(data / "sub");
  std::filesystem::create_directories(dir / "outside");
  for (const auto& f : {data / "old.png", data / "notes.txt", data / "sub" / "deep.png",
                        dir / "outside" / "pic.png"})
    testing_support::writeText(f, "x");
  std::filesystem::create_symlink(dir / "outside" / "pic.png", data / "link.png");

  ShareWorld w(std::make_unique<platform::DiskFiles>(data, log));
  w.share->SaveAndShareImage();
  w.run(10);
  ASSERT_TRUE(std::filesystem::exists(data / "_screenshot.png"));
  w.share->Clear_SavedScreenShots();

  EXPECT_FALSE(std::filesystem::exists(data / "_screenshot.png"));
  EXPECT_FALSE(std::filesystem::exists(data / "old.png"));
  EXPECT_FALSE(std::filesystem::is_symlink(data / "link.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "outside" / "pic.png"));
  EXPECT_TRUE(std::filesystem::exists(data / "notes.txt"));
  EXPECT_TRUE(std::filesystem::exists(data / "sub" / "deep.png"));
  EXPECT_TRUE(std::filesystem::is_directory(data / "keep.png"));
}

TEST(Share, ShareRoomCodeAppendsTheQuotedLabelAgainEachCall) {
  ShareWorld w;
  auto& label = w.engine.createObject("Code").addComponent<platform::Text>("ABC");
  w.share->ShareRoomCode(label);
  w.run(10);
  w.share->ShareRoomCode(label);
  w.run(10);
  ASSERT_EQ(w.phone->shares.size(), 2u);
  EXPECT_EQ(w.phone->shares[0].text, "Join 'ABC'");
  EXPECT_EQ(w.phone->shares[1].text, "Join 'ABC' 'ABC'");
  EXPECT_EQ(w.share->bodyText, "Join 'ABC' 'ABC'");
}

// A picture that does not reach its file is not shared, not even as the older one still there.
TEST(Share, AFailedWriteSharesNothing) {
  {
    ShareWorld w(std::make_unique<RefusingFiles>());
    w.share->SaveAndShareImage();
    w.run(30);
    EXPECT_EQ(w.capture->reads.size(), 1u);
    EXPECT_TRUE(w.phone->shares.empty());
    EXPECT_TRUE(w.sheets.empty());
    EXPECT_TRUE(w.share->screenShotPath.empty());
    EXPECT_EQ(w.logged("could not be written"), 1);
  }
  {
    // The first picture made it; the second does not, and the first is not shared in its place.
    ShareWorld w(std::make_unique<RefusingFiles>());
    auto& files = static_cast<RefusingFiles&>(*w.files);
    files.refuse = false;
    w.share->SaveAndShareImage();
    w.run(10);
    ASSERT_EQ(w.phone->shares.size(), 1u);
    files.refuse = true;
    w.capture->colour = {0, 0, 255, 255};
    w.share->SaveAndShareImage();
    w.run(30);
    EXPECT_EQ(w.phone->shares.size(), 1u);
    EXPECT_EQ(w.sheets.size(), 1u);
    EXPECT_EQ(w.logged("could not be written"), 1);
    const auto png = platform::decodePng(files.kept.files().at("/data/_screenshot.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->at(0, 0), (std::array<std::uint8_t, 4>{200, 40, 40, 255}));
  }
  {
    // An empty picture has no PNG form.
    ShareWorld w;
    w.capture->width = 0;
    w.share->SaveAndShareImage();
    w.run(30);
    EXPECT_TRUE(w.phone->shares.empty());
    EXPECT_FALSE(w.files->exists(w.screenshotFile()));
  }
}

TEST(Share, ShareNowWaitsForTheFileLookingEveryTwentiethOfASecond) {
  ShareWorld w;
  w.share->ShareNow();
  w.run(20);
  EXPECT_TRUE(w.phone->shares.empty());
  w.share->Screenshot(false, 0);
  w.run(1);
  ASSERT_TRUE(w.files->exists(w.screenshotFile()));
  // The next look comes at most 0.05 s (three frames) later.
  int frames = 0;
  while (w.phone->shares.empty() && frames < 10) {
    w.run(1);
    ++frames;
  }
  EXPECT_EQ(w.phone->shares.size(), 1u);
  EXPECT_LE(frames, 3);
  EXPECT_EQ(w.phone->shares[0].file, "/data/_screenshot.png");
}

// A file that never comes ends the wait after three seconds with one log line, and nothing opens.
TEST(Share, ShareNowGivesUpAfterABoundedWaitWithOneLine) {
  ShareWorld w;
  const std::uint64_t from = w.frame();
  w.share->ShareNow();
  w.run(179);
  EXPECT_EQ(w.logged("gave up"), 0) << "gave up before three seconds";
  w.run(4);
  EXPECT_EQ(w.logged("gave up"), 1) << "by frame " << w.frame() - from;
  w.run(600);
  EXPECT_EQ(w.logged("gave up"), 1);
  EXPECT_TRUE(w.phone->shares.empty());
  EXPECT_TRUE(w.sheets.empty());
  EXPECT_EQ(w.engine.scheduler().routineCount(), 0u);
}

TEST(Share, RateOpensTheStorePageAndRecordsIt) {
  ShareWorld w;
  EXPECT_EQ(w.share->storePage.rfind("https://", 0), 0u) << w.share->storePage;
  w.share->OnRate();
  ASSERT_EQ(w.phone->opened.size(), 1u);
  EXPECT_EQ(w.phone->opened[0], w.share->storePage);
  EXPECT_EQ(social::shareRecord(w.engine).opened, w.phone->opened);

  // An address the opener refuses is not recorded as opened.
  w.share->storePage = "javascript:alert(1)";
  w.share->OnRate();
  EXPECT_EQ(w.phone->opened.size(), 1u);
  EXPECT_EQ(social::shareRecord(w.engine).opened.size(), 1u);
  EXPECT_EQ(w.logged("refused the address"), 1);
}

TEST(Share, PackageCheckFindsOnlyAnInstalledApp) {
  testing_support::QuietLog log;
  struct Case {
    const char* name;
    std::unique_ptr<platform::Phone> phone;
    bool facebook;
  };
  auto phoneWith = [](std::vector<std::string> packages) {
    auto p = std::make_unique<platform::FakePhone>();
    p->packages = std::move(packages);
    return p;
  };
  Case cases[] = {
      {"the desktop", std::make_unique<platform::DesktopPhone>(log), false},
      {"a phone without it", phoneWith({"com.example.mail", "com.facebook.orca"}), false},
      {"a phone with it", phoneWith({"com.example.mail", "com.facebook.katana"}), true},
  };
  for (auto& c : cases) {
    ShareWorld w;
    w.engine.services().set<platform::Phone>(std::move(c.phone));
    EXPECT_EQ(w.share->checkPackageAppIsPresent(social::Share::kFacebookPackage), c.facebook)
        << c.name;
    w.share->OpenFacebookPage();
  }
}

TEST(Share, AppPauseSetsIsPausedAndTheSocialRoutineLogsIt) {
  struct Case {
    bool paused;
    int openingLines;
  };
  for (const Case c : {Case{true, 0}, Case{false, 1}}) {
    ShareWorld w;
    w.engine.raiseAppPause(c.paused);
    EXPECT_EQ(w.share->isPaused, c.paused);
    w.share->startRoutine(w.share->fb());
    w.run(29);
    EXPECT_EQ(w.logged("is facebook paused"), 0);
    w.run(2);
    EXPECT_EQ(w.logged(c.paused ? "is facebook paused : True" : "is facebook paused : False"), 1);
    EXPECT_EQ(w.logged("opening Facebook in browser"), c.openingLines);
  }
}
