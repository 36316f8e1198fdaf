// A fresh empty folder for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

// Owns one folder for its lifetime. It can't be copied, since the first copy destroyed would
// delete the folder under the other.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "spudrun-test-XXXXXX").string();
    // mkdtemp() replaces the X's in place, so pattern then holds the real name. On failure path_
    // stays empty, and the destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
    EXPECT_FALSE(path_.empty()) << "cannot make a scratch folder";
  }
  ~ScratchDir() {
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text can be read back right
  // away.
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace testing_support
