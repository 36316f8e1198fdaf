/*
 * Sends each line to stderr, to a file if one is open, and to a bounded list in memory, under one
 * lock so that lines from different threads do not mix.
 */
#include "platform/core/log.h"

namespace platform {

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::write(std::string_view line) {
  std::lock_guard lock(writing_);
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushed per line, so a later crash does not lose it.
    std::fflush(file_);
  }
  lines_.emplace_back(line);
  if (lines_.size() > kKeptLines) lines_.pop_front();
}

bool Log::openFile(const std::filesystem::path& path) {
  if (file_) std::fclose(file_);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  file_ = std::fopen(path.c_str(), "a");
  return file_ != nullptr;
}

bool Log::contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace platform
