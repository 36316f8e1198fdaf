/*
 * Decides which URLs and paths may be opened and starts the system's opener on them as a child
 * process. Both open calls on the desktop first collect ended children, then check their argument,
 * then go through startOpener(), which adds the new process to children_. An entry stays there
 * until reap() or waitForOpeners() has dealt with it. The fake only records what it accepts.
 */
#include "platform/services/phone.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/core/log.h"

extern char** environ;

namespace platform {

namespace {

// A newline or other control character could be read as a second line by the opener.
bool hasControlCharacters(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

// Gives 0 to 15, or -1 for anything that is no hex digit; 'F' gives 15.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A header field name of a mailto URL, percent-decoded and in lower case.
std::string fieldName(std::string_view field) {
  // Decoding comes before the comparison, so "%41ttach" is seen too: 4 * 16 + 1 is 65, 'A', and
  // the name becomes "attach". A '%' without two hex digits after it stays as it is.
  std::string name;
  for (size_t i = 0; i < field.size() && field[i] != '='; ++i) {
    char c = field[i];
    if (c == '%' && i + 2 < field.size() && hexDigit(field[i + 1]) >= 0 &&
        hexDigit(field[i + 2]) >= 0) {
      c = static_cast<char>(hexDigit(field[i + 1]) * 16 + hexDigit(field[i + 2]));
      i += 2;
    }
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

// Mail programs attach a named file to the message they open: a link could send the player's
// files away with one click on "send".
bool namesAttachment(std::string_view mailto) {
  // Checks each field between '&' signs: "?subject=x&attach=f" yields "subject", then "attach",
  // and stops there.
  const auto query = mailto.find('?');
  if (query == std::string_view::npos) return false;
  std::string_view rest = mailto.substr(query + 1);
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    const std::string name = fieldName(rest.substr(0, amp));
    if (name == "attach" || name == "attachment") return true;
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
  }
  return false;
}

}  // namespace

// Something must follow the colon: "http:" has its colon at index 4 and a size of 5, so it is
// refused.
bool isOpenableUrl(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool allowed = scheme == "http" || scheme == "https" || scheme == "mailto";
  return allowed && !hasControlCharacters(url) && url.size() > colon + 1 &&
         !(scheme == "mailto" && namesAttachment(url));
}

DesktopPhone::DesktopPhone(Log& log, std::string opener) : log_(log), opener_(std::move(opener)) {}

// Does not wait: an opener still running is left to run on.
DesktopPhone::~DesktopPhone() { reap(); }

bool DesktopPhone::openUrl(std::string_view url) {
  reap();
  if (!isOpenableUrl(url)) {
    log_.write(
        "phone: refused to open a URL that is not http, https or mailto without attachments");
    return false;
  }
  // True means that the opener was started, not that it managed to open the URL.
  return startOpener(std::string(url));
}

bool DesktopPhone::openFile(const std::filesystem::path& path) {
  reap();
  const std::string text = path.string();
  std::error_code ec;
  // Absolute, so the opener can never read it as an option or a URL.
  if (!path.is_absolute() || hasControlCharacters(text) || !std::filesystem::exists(path, ec)) {
    log_.write("phone: refused to open something that is not an absolute path to a file or folder");
    return false;
  }
  return startOpener(text);
}

bool DesktopPhone::startOpener(std::string argument) {
  std::string program = opener_;
  // argv needs writable, null-terminated strings, hence the local copies, which live until the
  // spawn call returns.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error comes back as the return value, not in errno, and the name is searched for in PATH.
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
  // waitpid gives 0 for a child still running, which stays listed. ECHILD means there is no such
  // child left to collect, so the entry goes as well.
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void DesktopPhone::waitForOpeners() {
  for (pid_t pid : children_) {
    int status = 0;
    // A signal can interrupt the wait, which is then repeated; any other error moves on to the
    // next child.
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

// The path need not exist here, unlike on the desktop, so tests can use made-up absolute paths.
bool FakePhone::openFile(const std::filesystem::path& path) {
  if (!path.is_absolute()) return false;
  opened.push_back(path.string());
  return true;
}

}  // namespace platform
