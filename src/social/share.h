// The social buttons' behaviour: captures the screen into a PNG file in the data folder and hands
// it, with a subject, a text and a link, to the share sheet; deletes old screenshots; opens the
// store page for rating; and carries the social-page button's check for the social network's app.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/services/capture.h"
#include "platform/services/phone.h"
#include "platform/systems/ui.h"

namespace social {

class Share : public platform::Behaviour {
 public:
  // Seconds between two looks for the file to share, and how long the share waits for it.
  static constexpr double kPollSeconds = 0.05;
  static constexpr double kGiveUpSeconds = 3;
  // The capture's delay after a button press.
  static constexpr float kCaptureDelay = 0.1f;
  static constexpr std::string_view kFacebookPackage = "com.facebook.katana";

  // Set by the scene.
  std::string title;     // subject of the share and title of the chooser
  std::string bodyText;  // text of the share
  std::string urlText;   // link sent with the share
  bool isPaused = false;
  std::string ScreenshotName = "screenshot.png";
  // Full path of the last screenshot written; empty until this Share has written one.
  std::string screenShotPath;
  // The store page that OnRate opens.
  std::string storePage;
  // Where the platform has no share sheet of its own (the desktop), the scene's panel shows the
  // request with the picture of screenshot().
  std::function<void(const platform::ShareRequest&)> showSheet;

  Share();

  // Button operations.
  void SaveAndShareImage();
  void ShareNow();
  void OnRate();
  void OpenFacebookPage();
  void Clear_SavedScreenShots();

  void Screenshot(bool share, float seconds);
  // Appends the label's text in quotes to bodyText, then shares as SaveAndShareImage does.
  void ShareRoomCode(const platform::Text& textBox);
  bool checkPackageAppIsPresent(std::string_view package) const;

  // Waits `seconds` of game time, then reads the screen at the end of that frame and saves it.
  platform::Routine GetScreenshot(bool share, float seconds);
  // Encodes and writes the picture (off the frame thread where there is a BackgroundJobs
  // service); once it is written, shares it when `share` is set.
  void Save_Screenshot(platform::RgbaImage screenshot, bool share);
  // Shares the file at screenShotPath once it exists, looking every kPollSeconds; gives up after
  // kGiveUpSeconds with one log line.
  platform::Routine DelayedShare_Image();
  void NativeShare_Image(const std::string& path);
  platform::Routine fb();

  // The screen's size in pixels.
  float width() const;
  float height() const;
  // The picture of the last screenshot written.
  const platform::RgbaImage& screenshot() const { return picture_; }

  void onAppPause(bool pauseStatus) override { isPaused = pauseStatus; }

 private:
  bool screenshotExists() const;
  // The end of Save_Screenshot, on the frame thread: the file written or not.
  void saved(const std::filesystem::path& path, platform::RgbaImage screenshot, bool written,
             bool share);

  platform::RgbaImage picture_;
};

}  // namespace social
