// Real faults of real files for the store's tests: a full disk (a file size limit), permissions
// that bind even root, and a second connection that holds the file's write lock.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

// Writes past `bytes` fail as on a full disk (EFBIG instead of a kill), until destroyed.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  void lift() {
    if (lifted_) return;
    lifted_ = true;
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_ = SIG_DFL;
  bool lifted_ = false;
};

// Root reads and writes past file modes. While this lives, the calling thread gives up the
// rights that allow it, so chmod binds; they come back when it ends (they stay permitted).
class ModesBind {
 public:
  ModesBind() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &=
        ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    changed_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~ModesBind() {
    if (changed_) syscall(SYS_capset, &header_, saved_);
  }
  ModesBind(const ModesBind&) = delete;
  ModesBind& operator=(const ModesBind&) = delete;

  // Whether a file of mode 000 in `folder` really cannot be opened now.
  static bool hold(const std::filesystem::path& folder) {
    const std::string probe = (folder / ".mode-probe").string();
    const int made = ::open(probe.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0);
    if (made < 0) return false;
    ::close(made);
    const int fd = ::open(probe.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    return fd < 0;
  }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool changed_ = false;
};

// Sets a file's or folder's mode for a while.
class ModeFor {
 public:
  ModeFor(std::filesystem::path path, std::filesystem::perms mode) : path_(std::move(path)) {
    saved_ = std::filesystem::status(path_).permissions();
    std::filesystem::permissions(path_, mode);
  }
  ~ModeFor() { restore(); }
  ModeFor(const ModeFor&) = delete;
  ModeFor& operator=(const ModeFor&) = delete;
  void restore() {
    std::error_code ec;
    std::filesystem::permissions(path_, saved_, ec);
  }

 private:
  std::filesystem::path path_;
  std::filesystem::perms saved_{};
};

// A second connection to the store's file with a write transaction open, as another program's
// would be.
class HeldWriteLock {
 public:
  explicit HeldWriteLock(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~HeldWriteLock() {
    release();
    sqlite3_close(db_);
  }
  HeldWriteLock(const HeldWriteLock&) = delete;
  HeldWriteLock& operator=(const HeldWriteLock&) = delete;

  bool held() const { return held_; }
  void release() {
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    held_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

// Counts the waits SQLite makes for a lock: its busy handler sleeps through the file system
// layer, which this one wraps (and does not really sleep). Installed as the default while alive.
class LockWaitCounter {
 public:
  LockWaitCounter() {
    sqlite3_initialize();
    real_ = sqlite3_vfs_find(nullptr);
    hook_.vfs = *real_;
    hook_.vfs.zName = "lock-wait-counter";
    hook_.vfs.pNext = nullptr;
    // SQLite hands back the layer it was given, which is the first member of the hook.
    hook_.vfs.xSleep = [](sqlite3_vfs* vfs, int micro) {
      ++reinterpret_cast<Hook*>(vfs)->waits;
      return micro;
    };
    sqlite3_vfs_register(&hook_.vfs, 1);
  }
  ~LockWaitCounter() {
    sqlite3_vfs_unregister(&hook_.vfs);
    sqlite3_vfs_register(real_, 1);
  }
  LockWaitCounter(const LockWaitCounter&) = delete;
  LockWaitCounter& operator=(const LockWaitCounter&) = delete;

  int count() const { return hook_.waits; }

 private:
  struct Hook {
    sqlite3_vfs vfs;
    int waits = 0;
  };
  sqlite3_vfs* real_ = nullptr;
  Hook hook_{};
};

}  // namespace testing_support
