/*
 * Passes checked URLs to an opener run as a child process, and logs and stores share requests.
 * Each started pid stays in children_ until waitpid collects it: reap does so without blocking, on
 * the next openUrl and in the destructor, while waitForOpeners blocks. FakePhone applies the same
 * URL check but only records the URL.
 */
#include "platform/phone.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/log.h"

extern char** environ;

namespace platform {

bool isOpenableUrl(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool allowed = scheme == "http" || scheme == "https" || scheme == "mailto";
  // A newline or other control character could be read as a second line by the opener.
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    // Unsigned, so UTF-8 bytes from 0x80 up pass even where char is signed.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
  // Something must follow the colon: "mailto:" has size 7 and colon 6, so 7 > 7 fails.
  return allowed && clean && url.size() > colon + 1;
}

DesktopPhone::DesktopPhone(Log& log, std::string opener) : log_(log), opener_(std::move(opener)) {}

DesktopPhone::~DesktopPhone() { reap(); }

bool DesktopPhone::openUrl(std::string_view url) {
  reap();
  if (!isOpenableUrl(url)) {
    log_.write("phone: refused to open a URL that is not http, https or mailto");
    return false;
  }
  std::string program = opener_;
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error is returned, not left in errno; success means only that the opener started.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    log_.write("phone: cannot start " + opener_ + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void DesktopPhone::share(const ShareRequest& r) {
  log_.write("share: subject \"" + r.subject + "\", text \"" + r.text + "\", link \"" + r.link +
             "\", file \"" + r.file + "\" (" + r.mimeType + "), chooser \"" + r.chooserTitle +
             "\"");
  shares_.push_back(r);
}

void DesktopPhone::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // A child still running gives 0 and stays listed; ECHILD means nothing is left to collect.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void DesktopPhone::waitForOpeners() {
  for (pid_t pid : children_) {
    int status = 0;
    // A signal can interrupt the wait; without the retry, clear() could forget a running child.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children_.clear();
}

bool FakePhone::openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) return false;
  opened.emplace_back(url);
  return true;
}

}  // namespace platform
