/*
 * Finds the data folder, matches file names, and implements file access on disk and in memory.
 * Disk writes go through writeFileAtomically(), which fills a temporary file and renames it over
 * the target, so the old content stays until the new is complete. DiskFiles turns file system
 * errors into return values, logging those of creating the folder, writing and deleting. Both
 * implementations of list() share matchesPattern().
 */
#include "platform/services/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"

namespace platform {

std::filesystem::path defaultDataDir() {
  // Relative values of XDG_DATA_HOME are invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "spudrun";
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset. The password database may have no entry for the user either,
  // which leaves `home` null for the check below.
  if (!home || !*home) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "spudrun";
  return std::filesystem::current_path() / "spudrun-data";
}

// Walks both texts once and goes back only to the latest '*'. With "*.png" and "a.b.png", the
// first '.' matches but 'b' is not 'p', so the star takes over more characters until the second
// '.' starts the match that reaches the end.
bool matchesPattern(std::string_view name, std::string_view pattern) {
  size_t n = 0, p = 0;
  size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Lets the star stand for nothing at first, and remembers where to resume if that fails.
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // Mismatch after a star: it swallows one more character and the rest of the pattern is tried
      // again from there.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up, so what remains of the pattern after trailing stars must be nothing.
  return p == pattern.size();
}

bool writeFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                         std::string& error) {
  // A fresh name made exclusively: a link or file planted beside the target is never opened.
  std::string temp = file.string() + ".tmp-XXXXXX";
  // Replaces the X's in `temp` with the name it chose, which the later steps and messages use.
  // Being in the target's folder keeps the rename within one file system.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = temp + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal interrupted the call before anything was written, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so one is supplied for the message below.
    if (n == 0) errno = EIO;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // The data must be on disk before the rename makes it the file, or a crash could leave an
  // empty file under the real name.
  bool ok = done == bytes.size() && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  // The checks above stop at the first failure, so errno still belongs to that step. It must be
  // read before close() can change it.
  if (!ok) error = temp + ": " + std::strerror(errno);
  // close() can report a late write error. It counts as a failure, but does not replace an earlier
  // message.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = temp + ": " + std::strerror(errno);
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    error = file.string() + ": " + std::strerror(errno);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself lasts once the folder is on disk. Some file systems cannot sync a folder;
  // the file is in place either way.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  // Failure here is not reported, as the new content already stands under the real name.
  if (const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

DiskFiles::DiskFiles(std::filesystem::path dataDir, Log& log)
    : dataDir_(std::move(dataDir)), log_(log) {
  // The error_code overloads used in this class report through `ec` where the plain ones would
  // throw.
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec) log_.write("files: cannot create " + dataDir_.string() + ": " + ec.message());
}

bool DiskFiles::writeAll(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  std::string error;
  if (writeFileAtomically(file, bytes, error)) return true;
  log_.write("files: write failed: " + error);
  return false;
}

bool DiskFiles::exists(const std::filesystem::path& file) const {
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

std::vector<std::filesystem::path> DiskFiles::list(const std::filesystem::path& folder,
                                                   std::string_view pattern) const {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  // A folder that is missing or unreadable gives an empty list. An error midway ends the loop and
  // returns the files found so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeError;
    // Follows links, so a link to a regular file is listed. An entry whose type cannot be read is
    // skipped.
    if (!it->is_regular_file(typeError)) continue;
    if (matchesPattern(it->path().filename().string(), pattern)) found.push_back(it->path());
  }
  // Directory iteration has no defined order.
  std::sort(found.begin(), found.end());
  return found;
}

bool DiskFiles::remove(const std::filesystem::path& file) {
  std::error_code ec;
  // A file that does not exist is no error: the result is false and nothing is logged.
  const bool removed = std::filesystem::remove(file, ec);
  if (ec) log_.write("files: cannot delete " + file.string() + ": " + ec.message());
  return removed;
}

bool MemoryFiles::writeAll(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  // Creates the entry when the path is new, and otherwise replaces its old bytes entirely.
  files_[file].assign(bytes.begin(), bytes.end());
  return true;
}

std::vector<std::filesystem::path> MemoryFiles::list(const std::filesystem::path& folder,
                                                     std::string_view pattern) const {
  std::vector<std::filesystem::path> found;
  // The map is ordered by path, so the result needs no sorting. Folders are compared as written:
  // "/data/" does not find files stored under "/data".
  for (const auto& [path, bytes] : files_)
    if (path.parent_path() == folder && matchesPattern(path.filename().string(), pattern))
      found.push_back(path);
  return found;
}

}  // namespace platform
