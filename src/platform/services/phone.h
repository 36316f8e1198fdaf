// The phone platform: open a URL, the installed apps, the share sheet.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log;

struct ShareRequest {
  std::string subject;
  std::string text;
  std::string link;
  std::string file;
  std::string mimeType;
  std::string chooserTitle;
};

class Phone {
 public:
  virtual ~Phone() = default;
  // Hands the URL to the system's opener. Only http, https and mailto URLs (see isOpenableUrl);
  // false when refused.
  virtual bool openUrl(std::string_view url) = 0;
  // Package names of the installed apps.
  virtual std::vector<std::string> installedPackages() const = 0;
  virtual void share(const ShareRequest& request) = 0;
  // Whether share() shows a sheet of the system's own; without one the game shows its own panel.
  virtual bool hasShareSheet() const { return true; }
  // Opens a file or folder with the system's opener, given by its own absolute path (never a
  // command line). False when refused, or where the platform shows no files.
  virtual bool openFile(const std::filesystem::path& path) {
    (void)path;
    return false;
  }
  // A short vibration where the device has one; false where it has none.
  virtual bool vibrate(int milliseconds) {
    (void)milliseconds;
    return false;
  }
};

// Whether openUrl accepts the URL: an allowed scheme, no control characters, and for mailto no
// file to attach.
bool isOpenableUrl(std::string_view url);

// Desktop: the URL goes to xdg-open as one argument, started without a shell; shares are
// written to the log and kept for tests. No app packages exist on the desktop.
class DesktopPhone final : public Phone {
 public:
  explicit DesktopPhone(Log& log, std::string opener = "xdg-open");
  ~DesktopPhone() override;
  DesktopPhone(const DesktopPhone&) = delete;
  DesktopPhone& operator=(const DesktopPhone&) = delete;

  bool openUrl(std::string_view url) override;
  std::vector<std::string> installedPackages() const override { return {}; }
  void share(const ShareRequest& request) override;
  bool hasShareSheet() const override { return false; }
  // Only an absolute path to something that exists, without control characters.
  bool openFile(const std::filesystem::path& path) override;

  const std::vector<ShareRequest>& shares() const { return shares_; }
  // Collects openers that have ended; never waits.
  void reap();
  // Waits for every opener started so far (tools and tests).
  void waitForOpeners();

 private:
  // Starts the opener with one argument, without a shell.
  bool startOpener(std::string argument);

  Log& log_;
  std::string opener_;
  std::vector<pid_t> children_;
  std::vector<ShareRequest> shares_;
};

// Test double: remembers what it was asked.
class FakePhone final : public Phone {
 public:
  bool openUrl(std::string_view url) override;
  std::vector<std::string> installedPackages() const override { return packages; }
  void share(const ShareRequest& request) override { shares.push_back(request); }
  bool hasShareSheet() const override { return nativeSheet; }
  bool openFile(const std::filesystem::path& path) override;
  bool vibrate(int milliseconds) override {
    vibrations.push_back(milliseconds);
    return true;
  }

  bool nativeSheet = false;
  std::vector<int> vibrations;  // milliseconds, in order
  std::vector<std::string> packages;
  // URLs and file paths, in the order they were opened.
  std::vector<std::string> opened;
  std::vector<ShareRequest> shares;
};

}  // namespace platform
