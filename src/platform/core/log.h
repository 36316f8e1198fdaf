// The engine log: plain lines, one per call, to stderr and to a file in the data folder.
#pragma once

#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

class Log {
 public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Writes one line; embedded newlines are kept as they are (callers write one event per call).
  // Safe from any thread (a background job's failure is logged from its worker); the readers
  // below are the frame thread's.
  void write(std::string_view line);

  // Opens (appends to) the log file; lines written before stay only in memory and on stderr.
  bool openFile(const std::filesystem::path& path);
  void setEcho(bool toStderr) { echo_ = toStderr; }

  // The most recent lines, oldest first; tests read these.
  const std::deque<std::string>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  static constexpr std::size_t kKeptLines = 4096;
  std::mutex writing_;
  std::deque<std::string> lines_;
  std::FILE* file_ = nullptr;
  bool echo_ = true;
};

}  // namespace platform
