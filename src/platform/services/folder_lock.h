// One data folder, one game: an advisory lock on the folder itself, held for as long as the
// object lives. The system drops it when the process ends, however it ends, so a crash leaves
// nothing to clean up.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class FolderLock {
 public:
  enum class State {
    Held,         // this process has the folder
    InUse,        // another process has it
    Unavailable,  // the folder cannot be opened or locked; nothing is held
  };

  // Takes the lock without waiting; the folder is created when missing.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  // Why the lock is not held, for the log.
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string error_;
};

}  // namespace platform
