// The persistent data folder and the few file operations the game makes in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log;

// $XDG_DATA_HOME/spudrun, else ~/.local/share/spudrun (the user's home from the password
// database when HOME is unset), else ./spudrun-data.
std::filesystem::path defaultDataDir();

// Whether a file name matches a pattern of '*' (any run) and '?' (one character), as "*.png".
bool matchesPattern(std::string_view name, std::string_view pattern);

class Files {
 public:
  virtual ~Files() = default;

  virtual const std::filesystem::path& dataDir() const = 0;
  // Replaces the file with exactly these bytes; a reader never sees a half-written file.
  virtual bool writeAll(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) = 0;
  virtual bool exists(const std::filesystem::path& file) const = 0;
  // The files (not folders) directly in `folder` whose names match, sorted by name.
  virtual std::vector<std::filesystem::path> list(const std::filesystem::path& folder,
                                                  std::string_view pattern) const = 0;
  virtual bool remove(const std::filesystem::path& file) = 0;
};

class DiskFiles final : public Files {
 public:
  // The folder is created when missing.
  DiskFiles(std::filesystem::path dataDir, Log& log);

  const std::filesystem::path& dataDir() const override { return dataDir_; }
  bool writeAll(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) override;
  bool exists(const std::filesystem::path& file) const override;
  std::vector<std::filesystem::path> list(const std::filesystem::path& folder,
                                          std::string_view pattern) const override;
  bool remove(const std::filesystem::path& file) override;

 private:
  std::filesystem::path dataDir_;
  Log& log_;
};

// Test double: files in memory under a made-up data folder.
class MemoryFiles final : public Files {
 public:
  explicit MemoryFiles(std::filesystem::path dataDir = "/data") : dataDir_(std::move(dataDir)) {}

  const std::filesystem::path& dataDir() const override { return dataDir_; }
  bool writeAll(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) override;
  bool exists(const std::filesystem::path& file) const override { return files_.count(file) > 0; }
  std::vector<std::filesystem::path> list(const std::filesystem::path& folder,
                                          std::string_view pattern) const override;
  bool remove(const std::filesystem::path& file) override { return files_.erase(file) > 0; }

  const std::map<std::filesystem::path, std::vector<std::uint8_t>>& files() const { return files_; }

 private:
  std::filesystem::path dataDir_;
  std::map<std::filesystem::path, std::vector<std::uint8_t>> files_;
};

// Writes through a temporary file of a fresh name beside the target (made exclusively, so no
// link there is followed), synced before the rename and the folder after it. Returns false (and
// leaves the old file as it was) on any failure; `error` then says why.
bool writeFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                         std::string& error);

}  // namespace platform
