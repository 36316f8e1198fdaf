/*
 * Turns the screen into a PNG file and hands that file to the phone's share sheet. A capture runs
 * through GetScreenshot, Save_Screenshot and saved, which starts DelayedShare_Image when sharing
 * was asked for; that routine ends in NativeShare_Image. ShareNow enters at DelayedShare_Image and
 * so works from the last path stored. screenShotPath and picture_ are the state the two halves
 * share, and they change only after a successful write.
 */
#include "social/share.h"

#include <filesystem>
#include <utility>

#include "platform/core/engine.h"
#include "platform/services/background_jobs.h"
#include "platform/services/files.h"
#include "social/share_record.h"
#include "social/social_settings.h"

namespace social {

Share::Share() : storePage(build::kStorePageUrl) {}

// --- Capture

void Share::SaveAndShareImage() { startRoutine(GetScreenshot(true, kCaptureDelay)); }

void Share::Screenshot(bool share, float seconds) { startRoutine(GetScreenshot(share, seconds)); }

void Share::ShareRoomCode(const platform::Text& textBox) {
  bodyText += " '" + textBox.text() + "'";
  SaveAndShareImage();
}

platform::Routine Share::GetScreenshot(bool share, float seconds) {
  if (seconds > 0) co_await platform::waitSeconds(seconds);
  // Everything of this frame is drawn by then.
  co_await platform::endOfFrame();
  auto* capture = engine().services().find<platform::ScreenCapture>();
  if (!capture) {
    engine().log().write("share: this platform cannot capture the screen; nothing is shared");
    co_return;
  }
  Save_Screenshot(capture->readScreen(), share);
}

void Share::Save_Screenshot(platform::RgbaImage screenshot, bool share) {
  platform::Files* files = &engine().services().need<platform::Files>();
  const std::filesystem::path path = files->dataDir() / ("_" + ScreenshotName);
  // A phone screen's PNG takes longer than a frame: encoded and written off the frame thread
  // where the platform has one, the file appearing when it is written.
  auto picture = std::make_shared<platform::RgbaImage>(std::move(screenshot));
  auto written = std::make_shared<bool>(false);
  // This Share can be gone before the encoding ends. The job therefore uses no member of it, and
  // the completion goes through the handle, dropping the result when that gives null.
  platform::Handle<Share> self(this);
  platform::runOffFrame(
      engine().services(),
      [files, path, picture, written] {
        // An empty encoding counts as a failure, and the && then keeps writeAll from running, so
        // no empty file is left to share.
        const std::vector<std::uint8_t> png = platform::encodePng(*picture);
        *written = !png.empty() && files->writeAll(path, png);
      },
      [self, path, picture, written, share] {
        if (Share* s = self.get()) s->saved(path, std::move(*picture), *written, share);
      });
}

void Share::saved(const std::filesystem::path& path, platform::RgbaImage screenshot, bool written,
                  bool share) {
  // A picture that did not reach its file is never shared, nor is an older one in its place.
  if (!written) {
    engine().log().write("share: the screenshot could not be written to " + path.string() +
                         "; nothing is shared");
    return;
  }
  // Path and picture are set together, so a panel opened through showSheet draws the same capture
  // that the request's file names.
  screenShotPath = path.string();
  picture_ = std::move(screenshot);
  if (share) startRoutine(DelayedShare_Image());
}

// --- Share

void Share::ShareNow() { startRoutine(DelayedShare_Image()); }

// The file is looked for before the clock is tested, so one already on disk is shared without a
// wait. Otherwise it looks about every 0.05 s until 3 s have passed, some 60 looks at most.
platform::Routine Share::DelayedShare_Image() {
  const double from = time().time();
  while (!screenshotExists()) {
    if (time().time() - from >= kGiveUpSeconds) {
      engine().log().write("share: no screenshot to share after " +
                           std::to_string(static_cast<int>(kGiveUpSeconds)) + " s; gave up");
      co_return;
    }
    co_await platform::waitSeconds(kPollSeconds);
  }
  NativeShare_Image(screenShotPath);
}

void Share::NativeShare_Image(const std::string& path) {
  platform::Phone& phone = engine().services().need<platform::Phone>();
  const platform::ShareRequest request{.subject = title,
                                       .text = bodyText,
                                       .link = urlText,
                                       .file = path,
                                       .mimeType = "image/png",
                                       .chooserTitle = title};
  phone.share(request);
  // Recorded whether or not the phone has a sheet of its own, so the state dump also lists
  // requests shown in the scene's panel.
  shareRecord(engine()).shares.push_back(request);
  if (!phone.hasShareSheet() && showSheet) showSheet(request);
}

// --- Files

void Share::Clear_SavedScreenShots() {
  platform::Files& files = engine().services().need<platform::Files>();
  for (const auto& file : files.list(files.dataDir(), "*.png")) files.remove(file);
}

// Asks the disk as well as the path, since Clear_SavedScreenShots removes files but leaves
// screenShotPath set.
bool Share::screenshotExists() const {
  return !screenShotPath.empty() &&
         engine().services().need<platform::Files>().exists(screenShotPath);
}

// --- Screen

float Share::width() const { return static_cast<float>(engine().input().screenWidth()); }

float Share::height() const { return static_cast<float>(engine().input().screenHeight()); }

}  // namespace social
